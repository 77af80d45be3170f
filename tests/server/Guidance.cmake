kx_server_test(test_server_guidance
  SOURCES
    GuidanceObjectsTest.cpp
    GuidanceLawsTest.cpp
    GuidanceStepTest.cpp
    GuidanceRouteTest.cpp
    GuidanceClosedLoopTest.cpp
    PointMassAircraft.cpp
    McpTestPanelTest.cpp
  LIBS kordex_core)
