# Installs the build into a scratch DESTDIR with the prefix /usr and checks
# that the desktop finds the program there: both programs, the icon at every
# size under the desktop id, the desktop entry and the metainfo, and that
# these name each other and the installed program; and the hosts helper with
# the polkit action that names it.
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
  share/metainfo/${DESKTOP_ID}.metainfo.xml)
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
endif()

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
