# Runs inside cpack before the package is made: copyright, a compressed changelog and compressed
# manual pages, as Debian wants them, go only into the package, not into a plain `cmake --install`.
file(GLOB_RECURSE docs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/nuvex")
foreach(dir ${docs})
  if(IS_DIRECTORY "${dir}")
    file(COPY "${CPACK_NUVEX_DEBIAN_DOCS}/copyright" DESTINATION "${dir}"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(
      COMMAND gzip -9 -n -c "${CPACK_NUVEX_DEBIAN_DOCS}/changelog"
      OUTPUT_FILE "${dir}/changelog.gz"
      RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "gzip of the changelog failed")
    endif()
  endif()
endforeach()

# Manual pages are installed compressed in a package.
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/*.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9 -n -f "${page}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip of ${page} failed")
  endif()
endforeach()
