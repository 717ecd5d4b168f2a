# Converts one PPM picture into a GIF whose white background is transparent,
# writing a temporary file first so that a failure leaves no broken GIF.
execute_process(COMMAND ${PPMTOGIF} -transparent=rgb:ff/ff/ff "${IN}"
                OUTPUT_FILE "${OUT}.tmp" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}.tmp")
  message(FATAL_ERROR "ppmtogif failed on ${IN}: ${err}")
endif()
file(RENAME "${OUT}.tmp" "${OUT}")
