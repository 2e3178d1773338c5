set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Window classes have operations such as Show and GetName that hide those of the framework on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-overloaded-virtual)

if(DK_SANITIZERS)
    add_compile_options(-fsanitize=${DK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${DK_SANITIZERS})
endif()

# Clang leaves the sanitizer runtime to the program, so its libraries do have undefined symbols.
if(NOT DK_FUZZ)
    add_link_options(LINKER:--no-undefined)
endif()

find_program(DK_CCACHE ccache)
if(DK_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${DK_CCACHE})
endif()

find_program(DK_MOLD mold)
if(DK_MOLD)
    add_link_options(-fuse-ld=mold)
endif()
