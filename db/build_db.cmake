# Runs every SQL source into a new database file, then moves it into place,
# so that a failed build never leaves a half-filled database behind.
set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}")
set(script "PRAGMA foreign_keys=OFF;\nBEGIN;\n")
foreach(src IN LISTS SOURCES)
  file(READ "${src}" text)
  string(APPEND script "${text}\n")
endforeach()
string(APPEND script "COMMIT;\nVACUUM;\n")
file(WRITE "${OUT}.sql" "${script}")
execute_process(COMMAND ${SQLITE3} -bail "${tmp}" ".read ${OUT}.sql"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE "${OUT}.sql")
if(NOT rc EQUAL 0)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Building the database failed: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
