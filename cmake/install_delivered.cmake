# Brings a program folder up to date from the delivered folder the build
# makes: every delivered file is copied where the program folder's differs or
# is missing, except the database, which is copied only where the program
# folder holds none. Once the program has run there, the database is the
# candidate's (their accounts, saved results, choices) and no build replaces
# it; scripts/take-new-bank.sh takes a newer bank into it. Whatever else the
# candidate's use made there (results, Simures, SimCmds.txt, Quorend.ini,
# the lock, backups) is not in the delivered folder, so nothing touches it.
# Each file is written beside its place and renamed there, so that no one
# sees half a file.
#
#   cmake -DFROM=<delivered folder> -DTO=<program folder> -P install_delivered.cmake
if(NOT FROM OR NOT TO)
  message(FATAL_ERROR "usage: cmake -DFROM=<delivered folder> -DTO=<program folder> -P install_delivered.cmake")
endif()
set(database Torvel-Quorend.mdb)

function(install_file rel)
  set(tmp "${TO}/${rel}.part")
  file(COPY_FILE "${FROM}/${rel}" "${tmp}")
  file(RENAME "${tmp}" "${TO}/${rel}")
endfunction()

file(MAKE_DIRECTORY "${TO}")
file(GLOB_RECURSE entries RELATIVE "${FROM}" LIST_DIRECTORIES true "${FROM}/*")
list(SORT entries)
foreach(rel IN LISTS entries)
  if(IS_DIRECTORY "${FROM}/${rel}")
    file(MAKE_DIRECTORY "${TO}/${rel}")
  elseif(rel STREQUAL database)
    if(EXISTS "${TO}/${rel}")
      continue()  # the candidate's
    endif()
    # A log left by a database that is gone would be read into the new one.
    set(leftover "")
    foreach(side -wal -journal)
      if(EXISTS "${TO}/${rel}${side}")
        set(leftover "${TO}/${rel}${side}")
      endif()
    endforeach()
    if(leftover)
      message(WARNING "${leftover} is left by a database that is no longer there, so the delivered database "
                      "is not put beside it. Move it away if it is of no use, then build again.")
    else()
      install_file("${rel}")
    endif()
  elseif(NOT EXISTS "${TO}/${rel}")
    install_file("${rel}")
  else()
    file(SHA256 "${FROM}/${rel}" delivered)
    file(SHA256 "${TO}/${rel}" present)
    if(NOT delivered STREQUAL present)
      install_file("${rel}")
    endif()
  endif()
endforeach()
