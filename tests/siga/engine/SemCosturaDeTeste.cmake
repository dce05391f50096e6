# Fails when the object of the court files' layer, built without the tests'
# seams, still defines or calls one, or sends a signal to the process.
# cmake -DNM=<nm> -DOBJETO=<object file> -P SemCosturaDeTeste.cmake
execute_process(COMMAND ${NM} -C ${OBJETO} OUTPUT_VARIABLE simbolos RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "nm não leu ${OBJETO}")
endif()
if(simbolos MATCHES "FalhaDeGravacao")
  message(FATAL_ERROR "o programa dos usuários tem a costura de falhas dos testes:\n${simbolos}")
endif()
if(simbolos MATCHES "[ \t]U (kill|raise|abort)\n")
  message(FATAL_ERROR "o programa dos usuários envia sinais ao processo:\n${simbolos}")
endif()
message(STATUS "sem costura de teste: ${OBJETO}")
