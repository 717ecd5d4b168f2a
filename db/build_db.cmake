# Runs every SQL source into a new database file, then moves it into place,
# so that a failed build never leaves a half-filled database behind. The
# SHA-256 of the sources goes into BankRelease: it names the bank.
set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}")
set(sources "")
foreach(src IN LISTS SOURCES)
  file(READ "${src}" text)
  string(APPEND sources "${text}\n")
endforeach()
string(SHA256 release "${sources}")
set(script "PRAGMA foreign_keys=OFF;\nBEGIN;\n${sources}")
string(APPEND script "INSERT INTO BankRelease (Sha256) VALUES ('${release}');\nCOMMIT;\nVACUUM;\n")
file(WRITE "${OUT}.sql" "${script}")
execute_process(COMMAND ${SQLITE3} -bail "${tmp}" ".read ${OUT}.sql"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE "${OUT}.sql")
if(NOT rc EQUAL 0)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Building the database failed: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
