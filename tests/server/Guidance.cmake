kx_server_test(test_server_guidance
  SOURCES
    GuidanceObjectsTest.cpp
    GuidanceLawsTest.cpp
    GuidanceStepTest.cpp
    GuidanceRouteTest.cpp
    ShareReadsTest.cpp
    GuidanceClosedLoopTest.cpp
    PointMassAircraft.cpp
    McpTestPanelTest.cpp
  LIBS kordex_core)
kx_server_test(test_server_guidance_e2e SOURCES GuidanceEndToEndTest.cpp LIBS kordex_core)
