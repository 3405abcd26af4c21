# Installs the build into a scratch DESTDIR with the prefix /usr and checks
# that the desktop finds the program there: both programs, the icon at every
# size under the desktop id, the desktop entry and the metainfo, and that
# these name each other and the installed program, the entry handing the
# program its addresses; both manual pages, the copyright file and the
# changelog; and the hosts helper with the polkit action that names it. A
# second install under the prefix /usr/local still puts the action where
# polkit reads it.
#
#   cmake -DBUILD_DIR=... -DSTAGE=... -DDESKTOP_ID=... -DVERSION=...
#         -DICON_SIZES=16;32;... -DAPPSTREAMCLI=... [-DAPPSTREAM_OVERRIDES=...]
#         -DXMLLINT=... -P InstallCheck.cmake

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
          ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(root "${STAGE}/usr")
set(problems "")
macro(problem text)
  string(APPEND problems "  ${text}\n")
endmacro()

set(hosts_helper libexec/brindlemar/brindlemar-hosts-helper)
set(expected
  bin/brindlemar
  bin/brindlemar-reg
  ${hosts_helper}
  share/polkit-1/actions/${DESKTOP_ID}.hosts.policy
  share/applications/${DESKTOP_ID}.desktop
  share/metainfo/${DESKTOP_ID}.metainfo.xml
  share/man/man1/brindlemar.1.gz
  share/man/man1/brindlemar-reg.1.gz
  share/doc/brindlemar/copyright
  share/doc/brindlemar/changelog.gz)
foreach(size ${ICON_SIZES})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png)
endforeach()
foreach(relative ${expected})
  if(NOT EXISTS "${root}/${relative}")
    problem("missing: /usr/${relative}")
  endif()
endforeach()
foreach(program brindlemar brindlemar-reg)
  if(EXISTS "${root}/bin/${program}")
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${root}/bin/${program}"
         UNRESOLVED_DEPENDENCIES_VAR unresolved RESOLVED_DEPENDENCIES_VAR resolved)
    if(unresolved)
      problem("/usr/bin/${program} needs libraries not found: ${unresolved}")
    endif()
  endif()
endforeach()

# The helper runs as root: nothing of the web engine, widgets or GUI with it.
if(EXISTS "${root}/${hosts_helper}")
  file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${root}/${hosts_helper}"
       UNRESOLVED_DEPENDENCIES_VAR unresolved RESOLVED_DEPENDENCIES_VAR resolved)
  if(unresolved)
    problem("/usr/${hosts_helper} needs libraries not found: ${unresolved}")
  endif()
  foreach(library ${resolved})
    if(library MATCHES "(WebEngine|Widgets|Gui|sodium)")
      problem("/usr/${hosts_helper} loads ${library}")
    endif()
  endforeach()
endif()
# pkexec runs the helper only under the action that names its installed path.
set(policy "${root}/share/polkit-1/actions/${DESKTOP_ID}.hosts.policy")
if(EXISTS "${policy}")
  file(READ "${policy}" text)
  if(NOT text MATCHES "<annotate key=\"org.freedesktop.policykit.exec.path\">/usr/${hosts_helper}</annotate>")
    problem("the polkit action does not name /usr/${hosts_helper}")
  endif()
  execute_process(COMMAND ${XMLLINT} --noout "${policy}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    problem("the polkit action is no well-formed XML:\n${out}")
  endif()
endif()

# Each icon holds a picture of the size its folder names.
foreach(size ${ICON_SIZES})
  set(icon "${root}/share/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png")
  if(EXISTS "${icon}")
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT header MATCHES "^89504e47" OR NOT width EQUAL size OR NOT height EQUAL size)
      problem("${size}x${size} icon is no PNG of that size (${width}x${height})")
    endif()
  endif()
endforeach()

set(entry "${root}/share/applications/${DESKTOP_ID}.desktop")
if(EXISTS "${entry}")
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  file(STRINGS "${entry}" icon REGEX "^Icon=")
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec}")
  if(NOT program OR NOT EXISTS "${root}/bin/${program}")
    problem("desktop entry starts \"${exec}\", which is not installed in /usr/bin")
  endif()
  if(NOT icon STREQUAL "Icon=${DESKTOP_ID}")
    problem("desktop entry's ${icon} is not the installed icon ${DESKTOP_ID}")
  endif()
  # The desktop hands the program the addresses and files it opens.
  if(NOT exec STREQUAL "Exec=brindlemar %U")
    problem("desktop entry's ${exec} does not pass the addresses on (Exec=brindlemar %U)")
  endif()
  file(READ "${entry}" text)
  string(REGEX MATCH "\nMimeType=[^\n]*" types "${text}")
  foreach(type text/html application/xhtml\\+xml x-scheme-handler/http x-scheme-handler/https)
    if(NOT types MATCHES "[=;]${type};")
      problem("desktop entry does not open ${type}")
    endif()
  endforeach()
endif()

# The manual pages read without a warning from man.
foreach(page brindlemar brindlemar-reg)
  set(manual "${root}/share/man/man1/${page}.1.gz")
  if(EXISTS "${manual}")
    execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z "${manual}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR warnings)
      problem("${page}(1) does not read cleanly:\n${warnings}")
    endif()
  endif()
endforeach()
# The changelog's newest entry is the version being built.
set(changelog "${root}/share/doc/brindlemar/changelog.gz")
if(EXISTS "${changelog}")
  execute_process(COMMAND gzip -dc "${changelog}" OUTPUT_VARIABLE text)
  string(REGEX MATCH "^brindlemar \\(([^)]*)\\)" head "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    problem("the changelog's newest entry is \"${CMAKE_MATCH_1}\", the project is ${VERSION}")
  endif()
endif()

# polkit reads /usr/share/polkit-1/actions whatever the prefix.
file(REMOVE_RECURSE "${STAGE}-local")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}-local"
          ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr/local --component polkit
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(local_policy "${STAGE}-local/usr/share/polkit-1/actions/${DESKTOP_ID}.hosts.policy")
if(NOT result EQUAL 0 OR NOT EXISTS "${local_policy}")
  problem("with the prefix /usr/local the polkit action is not in /usr/share/polkit-1/actions:\n${out}")
else()
  file(READ "${local_policy}" text)
  if(NOT text MATCHES "<annotate key=\"org.freedesktop.policykit.exec.path\">/usr/local/${hosts_helper}</annotate>")
    problem("with the prefix /usr/local the polkit action does not name /usr/local/${hosts_helper}")
  endif()
endif()
file(REMOVE_RECURSE "${STAGE}-local")

set(metainfo "${root}/share/metainfo/${DESKTOP_ID}.metainfo.xml")
if(EXISTS "${metainfo}")
  file(READ "${metainfo}" text)
  if(NOT text MATCHES "<id>${DESKTOP_ID}</id>")
    problem("metainfo's component id is not ${DESKTOP_ID}")
  endif()
  if(NOT text MATCHES "<launchable type=\"desktop-id\">${DESKTOP_ID}\\.desktop</launchable>")
    problem("metainfo does not launch ${DESKTOP_ID}.desktop")
  endif()
  # The newest release comes first and is the version being built.
  string(REGEX MATCH "<release [^>]*version=\"([^\"]*)\"" release "${text}")
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    problem("metainfo's newest release is \"${CMAKE_MATCH_1}\", the project is ${VERSION}")
  endif()
  # The tree as a software centre reads it: metainfo, desktop entry and icons.
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${APPSTREAM_OVERRIDES} "${STAGE}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    problem("appstreamcli validate-tree:\n${out}")
  endif()
endif()

if(problems)
  message(FATAL_ERROR "install into ${STAGE}:\n${problems}")
endif()
message(STATUS "install into ${STAGE}: ${expected}")
