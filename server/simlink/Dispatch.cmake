# The dispatch of the clients' command items and its button families.
target_sources(kordex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsAircraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsOwnMcp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsRadios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsSimAutopilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispatchHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispatchKept.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetAnalogValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetButtonValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetEncoderValues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetToggleValues.cpp)
# Rounding helpers and the key-name table.
target_link_libraries(kordex_core PUBLIC common_helpers common_keys)
