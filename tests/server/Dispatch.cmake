kx_server_test(test_server_dispatch
  SOURCES
    AnalogDispatchTest.cpp
    ToggleDispatchTest.cpp
    EncoderDispatchTest.cpp
    ButtonDispatchTest.cpp
    CommandReplyTest.cpp
    LocalSticksTest.cpp
  LIBS kordex_core)
