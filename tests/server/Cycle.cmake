# The data cycles and their record; the fixtures are offset images in the
# stand-in simulator's format.
kx_server_test(test_server_cycle
  SOURCES CycleRecordTest.cpp CycleDecodeTest.cpp SimMemoryTest.cpp
  LIBS kordex_core standin_core)
