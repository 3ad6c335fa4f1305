# Runs the built velquor with no display and no Qt platform: --help and --version answer
# on standard output, an unknown option is refused with status 2, a failed write gives 1.
# Run as: cmake -DVELQUOR=<velquor> -DVERSION=<x.y.z.w> -P program_options_test.cmake

# Runs velquor with `args` (a list) on a bare terminal, with the variables `env` (a list of
# NAME=VALUE) set, and checks status and both streams; an expected text ending in "*" is
# matched as a prefix.
function(expect_run_in env args expected_status expected_out expected_err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM --unset=XDG_SESSION_TYPE ${env} ${VELQUOR} ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  foreach(stream out err)
    set(expected "${expected_${stream}}")
    set(ok 0)
    if(expected MATCHES "\\*$")
      string(REGEX REPLACE "\\*$" "" expected "${expected}")
      string(FIND "${${stream}}" "${expected}" at)
      if(at EQUAL 0)
        set(ok 1)
      endif()
    elseif("${${stream}}" STREQUAL "${expected}")
      set(ok 1)
    endif()
    if(NOT ok)
      message(FATAL_ERROR "velquor ${args} (${env}): std${stream} [${${stream}}], expected [${expected_${stream}}]")
    endif()
  endforeach()
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "velquor ${args} (${env}): exit status ${status}, expected ${expected_status}")
  endif()
endfunction()

function(expect_run args expected_status expected_out expected_err)
  expect_run_in("" "${args}" "${expected_status}" "${expected_out}" "${expected_err}")
endfunction()

set(version "velquor (Velquor) ${VERSION}\nCopyright (c) 2026 Velquor developers\n*")
set(try "Try 'velquor --help'.\n")
expect_run("--help" 0 "Usage: velquor [OPTION]...\n*" "")
expect_run("-h" 0 "Usage: velquor [OPTION]...\n*" "")
expect_run("--version" 0 "${version}" "")
# A Qt option and its value come before ours and are passed over.
expect_run("-style;Fusion;--version" 0 "${version}" "")
expect_run("--bogus" 2 "" "velquor: unknown option '--bogus'\n${try}")
expect_run("-v" 2 "" "velquor: unknown option '-v'\n${try}")
expect_run("equation.txt" 2 "" "velquor: unexpected argument 'equation.txt' (the program reads no files)\n${try}")
expect_run("-platform" 2 "" "velquor: option '-platform' needs a value\n${try}")

# No window system to be reached, whichever Qt was told to try: one line and status 1,
# where Qt itself would explain at length and abort.
set(no_display "velquor: cannot open display\n")
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/runtime-no-display)
expect_run_in("" "" 1 "" "${no_display}")
expect_run_in("" "-platform;xcb" 1 "" "${no_display}")
expect_run_in("DISPLAY=:4917" "" 1 "" "${no_display}")
expect_run_in("QT_QPA_PLATFORM=wayland;WAYLAND_DISPLAY=velquor-no-such-display;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime-no-display"
              "" 1 "" "${no_display}")

# Standard output on a full device: the help is lost, and that is said and is an error.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${VELQUOR} --help
                OUTPUT_FILE /dev/full RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err STREQUAL "velquor: write error: No space left on device\n")
  message(FATAL_ERROR "velquor --help >/dev/full: status ${status}, stderr [${err}]")
endif()
