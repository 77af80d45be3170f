find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
target_sources(kordex_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clsSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CockpitFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConnectionTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmConnect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmDir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmNew.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogThrottle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefusedSends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrmTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundEffects.cpp)
target_link_libraries(kordex_core PUBLIC SDL2::SDL2 SDL2_mixer::SDL2_mixer common_flaps common_helpers common_locale platform_shares)
