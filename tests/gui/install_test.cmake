# Installs the build into a scratch prefix and checks what lands where: both programs in
# bin/, the desktop entry with its keys and version, the icon at every size and scalable,
# the manual pages, the documentation and the AppStream metadata, which appstreamcli
# checks against the desktop entry and the icons; and the library's files (both libraries,
# the headers, the pkg-config file, the CMake package) and the Python package where they
# are installed.
# Run as: cmake -DBUILD=<build dir> -DPREFIX=<scratch dir> -DVERSION=<x.y.z.w> -DAPP_ID=<id>
#               -DAPPSTREAMCLI=<appstreamcli> -DLIBDIR=<lib> -DINCLUDEDIR=<include>
#               -DLIBRARY=<0|1> -DPYTHON=<0|1> -DPYTHON_DIR=<dir> -P install_test.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(sizes 16 32 48 64 128 256)
set(expected bin/velquor bin/velquor-solve
             share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
             share/icons/hicolor/scalable/apps/velquor.svg
             share/man/man1/velquor.1.gz share/man/man1/velquor-solve.1.gz
             share/doc/velquor/README.md share/doc/velquor/LICENSE
             share/doc/velquor/copyright share/doc/velquor/changelog.gz)
foreach(size ${sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velquor.png)
endforeach()
if(LIBRARY)
  string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" release ${VERSION})
  list(APPEND expected ${INCLUDEDIR}/velquor/velquor.h ${INCLUDEDIR}/velquor/velquor.hpp
                       ${LIBDIR}/libvelquor.a ${LIBDIR}/libvelquor.so ${LIBDIR}/libvelquor.so.1
                       ${LIBDIR}/libvelquor.so.${release} ${LIBDIR}/pkgconfig/velquor.pc
                       ${LIBDIR}/cmake/Velquor/VelquorConfig.cmake ${LIBDIR}/cmake/Velquor/VelquorConfigVersion.cmake
                       ${LIBDIR}/cmake/Velquor/VelquorTargets.cmake)
endif()
if(PYTHON)
  foreach(file __init__.py __init__.pyi dask.py dask.pyi py.typed)
    list(APPEND expected ${PYTHON_DIR}/velquor/${file})
  endforeach()
endif()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Nothing else either: every installed file is one of the expected.
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(REMOVE_ITEM installed ${expected})
# The CMake package's file for the build type (VelquorTargets-release.cmake, ...).
list(FILTER installed EXCLUDE REGEX "^${LIBDIR}/cmake/Velquor/VelquorTargets-[a-z]+\\.cmake$")
# The extension's name carries the interpreter's tag (_velquor.cpython-311-x86_64-linux-gnu.so).
if(PYTHON)
  set(extensions ${installed})
  list(FILTER extensions INCLUDE REGEX "^${PYTHON_DIR}/velquor/_velquor\\..*so$")
  list(LENGTH extensions count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one Python extension in ${PYTHON_DIR}/velquor, found: ${extensions}")
  endif()
  list(REMOVE_ITEM installed ${extensions})
endif()
if(installed)
  message(FATAL_ERROR "installed but not expected: ${installed}")
endif()

# Each PNG is as large as its folder says: width and height from the IHDR chunk.
foreach(size ${sizes})
  file(READ ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/velquor.png header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${width}x${height}")
  endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop lines ENCODING UTF-8)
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

# The metadata, the desktop entry it launches and the icon theme, as a software centre
# reads them; any info or warning fails.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree: status ${status}\n${out}${err}")
endif()
