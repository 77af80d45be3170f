kx_server_test(test_server_shell SOURCES ShellTextsTest.cpp ConnectionTest.cpp SoundTest.cpp ShellWindowTest.cpp
  ShellFilesTest.cpp
  LIBS kordex_core)
