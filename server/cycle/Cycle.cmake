# The data cycles, the record they build and the server's small routines.
target_sources(kordex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CycleSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataSetViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecodeRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuidanceFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordBuild.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerUtilities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XPlaneCycle.cpp)
target_link_libraries(kordex_core PUBLIC common_helpers)
