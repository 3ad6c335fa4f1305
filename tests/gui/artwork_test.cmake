# Runs the artwork tool into a scratch folder and compares every picture it draws with
# the one committed in res/.
# Run as: cmake -DARTWORK=<velquor-artwork> -DRES=<res dir> -DOUT=<scratch dir> -P artwork_test.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${ARTWORK} ${OUT} RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "velquor-artwork: status ${status}\n${err}")
endif()
file(GLOB drawn RELATIVE ${OUT} ${OUT}/*)
foreach(name title.bmp title@2x.png velquor.ico velquor.svg velquor-16.png velquor-32.png velquor-48.png
             velquor-64.png velquor-128.png velquor-256.png)
  list(REMOVE_ITEM drawn ${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${RES}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${name} as drawn now differs from res/${name} (or is missing)")
  endif()
endforeach()
if(drawn)
  message(FATAL_ERROR "drawn but not compared: ${drawn}")
endif()
