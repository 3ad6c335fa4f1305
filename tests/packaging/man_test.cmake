# A manual page renders without a single warning: groff on the source, man on the
# compressed page that is installed.
# Run as: cmake -DGROFF=<groff> -DMAN=<man> -DPAGE=<page.1> -DCOMPRESSED=<page.1.gz> -P man_test.cmake

function(expect_silent what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "${what}: status ${status}\n${out}${err}")
  endif()
endfunction()

expect_silent("groff -man -ww -z ${PAGE}" ${GROFF} -man -ww -z ${PAGE})

# man formats for a terminal of 80 columns; only what it says on standard error counts.
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                        ${MAN} --warnings -E UTF-8 -l ${COMPRESSED}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "man -l ${COMPRESSED}: status ${status}\n${err}")
endif()
get_filename_component(name ${PAGE} NAME_WE)
string(TOUPPER "${name}" title)
if(NOT out MATCHES "^${title}\\(1\\)")
  message(FATAL_ERROR "man -l ${COMPRESSED} does not open with ${title}(1):\n${out}")
endif()
