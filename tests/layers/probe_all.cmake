# Builds each probe and passes only when every one is stopped by the guard.
foreach(target ${TARGETS})
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    message(FATAL_ERROR "${target} compiled: a forbidden header reached the windows")
  endif()
  if(NOT "${out}${err}" MATCHES "Only src/platform may use the web engine, SQLite or libsodium")
    message(FATAL_ERROR "${target} failed for another reason:\n${out}${err}")
  endif()
  message(STATUS "${target}: refused by the guard")
endforeach()
