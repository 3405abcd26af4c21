# How the program's libraries stack, and what keeps each layer to itself.
#
#   brindlemar_core       src/core       paths, locks, the registry store, .reg
#                                        text; Qt Core, SQLite (private)
#   brindlemar_store      src/store      registry access, settings catalogue,
#                                        list files, hosts text; Qt Core
#   brindlemar_platform   src/platform   web/ (the engine), net/, desktop/,
#                                        pictures/; Qt Widgets, Network, Print
#                                        Support; Qt WebEngine, libsodium (private)
#   brindlemar_windows    every window and the program's shared state
#   brindlemar, brindlemar-reg, tests, benchmarks   on top
#
# Code above the platform layer is compiled with a guard folder first in its
# include path: it holds a file for every Qt WebEngine, SQLite and libsodium
# header, each stopping the compile with an error, so an include of one of
# them anywhere outside src/platform breaks the build.

option(BRINDLEMAR_WERROR "Treat compiler warnings as errors" OFF)

set(BRINDLEMAR_GUARD_DIR ${CMAKE_BINARY_DIR}/layer-guard)

function(brindlemar_write_guard)
  file(REMOVE_RECURSE ${BRINDLEMAR_GUARD_DIR})
  set(message "#error \"Only src/platform may use the web engine, SQLite or libsodium\"\n")
  # Qt WebEngine: every header, by its bare name and by its module path.
  foreach(module WebEngineCore WebEngineWidgets)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${dirs})
      if(dir MATCHES "/Qt${module}$" AND IS_DIRECTORY "${dir}")
        file(GLOB headers RELATIVE ${dir} ${dir}/*)
        foreach(header ${headers})
          if(NOT IS_DIRECTORY "${dir}/${header}")
            # The module's own umbrella header shares its name with the
            # module folder; it is guarded inside that folder only.
            if(NOT header MATCHES "^QtWebEngine(Core|Widgets)$")
              file(WRITE ${BRINDLEMAR_GUARD_DIR}/${header} "${message}")
            endif()
            file(WRITE ${BRINDLEMAR_GUARD_DIR}/Qt${module}/${header} "${message}")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  # SQLite and libsodium live in the system's include folder.
  foreach(header sqlite3.h sqlite3ext.h sodium.h)
    file(WRITE ${BRINDLEMAR_GUARD_DIR}/${header} "${message}")
  endforeach()
  foreach(dir ${SODIUM_INCLUDE_DIRS} /usr/include)
    if(IS_DIRECTORY "${dir}/sodium")
      file(GLOB_RECURSE headers RELATIVE ${dir} ${dir}/sodium/*.h)
      foreach(header ${headers})
        file(WRITE ${BRINDLEMAR_GUARD_DIR}/${header} "${message}")
      endforeach()
    endif()
  endforeach()
endfunction()
brindlemar_write_guard()

# Warnings for every target of ours.
function(brindlemar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(BRINDLEMAR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A target above the platform layer: warnings, and the guard.
function(brindlemar_above_platform target)
  brindlemar_warnings(${target})
  target_include_directories(${target} BEFORE PRIVATE ${BRINDLEMAR_GUARD_DIR})
endfunction()
