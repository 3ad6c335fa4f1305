# Installs the build into a scratch prefix and checks what lands where: both programs in
# bin/, the desktop entry with its keys and version, the icon at both sizes.
# Run as: cmake -DBUILD=<build dir> -DPREFIX=<scratch dir> -DVERSION=<x.y.z.w> -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file bin/velquor bin/velquor-solve share/applications/velquor.desktop
             share/icons/hicolor/16x16/apps/velquor.png share/icons/hicolor/32x32/apps/velquor.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/velquor.desktop lines ENCODING UTF-8)
foreach(expected "Name=Velquor" "Categories=Education;Math;" "Exec=velquor" "Icon=velquor"
                 "X-Velquor-Version=${VERSION}")
  list(FIND lines "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "desktop entry lacks \"${expected}\"")
  endif()
endforeach()
foreach(key "Comment=" "Comment\\[ja\\]=")
  set(matches ${lines})
  list(FILTER matches INCLUDE REGEX "^${key}.")
  if(NOT matches)
    message(FATAL_ERROR "desktop entry lacks a ${key} line")
  endif()
endforeach()
