# The plain C++ sources of the format, shared with the fuzz build.
set(PARAMFILE_FORMAT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FileValue.h ${CMAKE_CURRENT_LIST_DIR}/FileValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterValues.h ${CMAKE_CURRENT_LIST_DIR}/ParameterValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterWriter.h ${CMAKE_CURRENT_LIST_DIR}/ParameterWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadedDesign.h
  ${CMAKE_CURRENT_LIST_DIR}/DesignLayout3.h ${CMAKE_CURRENT_LIST_DIR}/DesignLayout3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplyOrder.h ${CMAKE_CURRENT_LIST_DIR}/ApplyOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParameterReader.h ${CMAKE_CURRENT_LIST_DIR}/ParameterReader.cpp
)
