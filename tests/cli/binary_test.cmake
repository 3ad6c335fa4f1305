# Runs the built velquor-solve: one equation from arguments, two from standard input,
# and a malformed argument. Invoked by CTest with -DSOLVE=<path to velquor-solve>.

function(expect_run expected_status expected_out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL expected_status)
    message(FATAL_ERROR "${ARGN}: exit status ${status}, expected ${expected_status}; stderr: ${err}")
  endif()
  if(NOT out STREQUAL expected_out)
    message(FATAL_ERROR "${ARGN}: printed [${out}], expected [${expected_out}]")
  endif()
endfunction()

expect_run(0 "2.000000\t1.000000\t\t\n" ${SOLVE} 0 0 1 -3 2)
expect_run(2 "" ${SOLVE} 0 0 1 -3 two)

set(input "${CMAKE_CURRENT_BINARY_DIR}/companion_input.txt")
file(WRITE ${input} "# two equations\n1 0 0 0 -6\n0 1 0 0 1\n")
expect_run(0 "1.565085\t-1.565085\t1.565085i\t-1.565085i\n0.500000+0.866025i\t0.500000-0.866025i\t-1.000000\t\n"
           ${SOLVE} INPUT_FILE ${input})
