find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

find_package(PkgConfig REQUIRED)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(Sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(Canberra REQUIRED IMPORTED_TARGET libcanberra)
