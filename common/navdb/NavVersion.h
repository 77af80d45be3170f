#pragma once

// The Version text an AIRAC import writes into Props. Its first character is
// the program's major version, which the planner's set-up checks; both come
// from the project's version so they cannot drift apart.
#define KX_NAV_STR2(x) #x
#define KX_NAV_STR(x) KX_NAV_STR2(x)
inline constexpr const char* kNavDatabaseVersion = KX_NAV_STR(KX_VERSION_MAJOR) ".0";
inline constexpr char kProgramMajorVersion = KX_NAV_STR(KX_VERSION_MAJOR)[0];
