# cmake -DFOLDER=<folder> -DFORBIDDEN=<a|b|...> -DSTAMP=<file> -P ZkxIncludeCheck.cmake
# Fails when a source below FOLDER includes a header below one of the
# forbidden folders (paths as written in the include, from the source root);
# writes STAMP otherwise.
file(GLOB_RECURSE srcs ${FOLDER}/*.cpp ${FOLDER}/*.h)
set(failures "")
foreach(src IN LISTS srcs)
  file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${FORBIDDEN})/")
  foreach(line IN LISTS lines)
    string(APPEND failures "\n  ${src}: ${line}")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "Includes of a higher layer:${failures}")
endif()
file(TOUCH ${STAMP})
