# find_package(DKuMorView) gives the target DKuMorView::Host: all that a host compiles and links against.
# The plug-in itself is not linked; the host opens it at run time.

include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Widgets)

if(NOT TARGET DKuMorView::Host)
    get_filename_component(_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
    set(_libraries libDKuPublicView.a libregistry.a
        libusercontrols.so libpavlune.so libproperties.so libdkupublicdata.so libclasslib.so)
    list(TRANSFORM _libraries PREPEND "${_prefix}/lib/dkumorview/")

    add_library(DKuMorView::Host INTERFACE IMPORTED)
    target_compile_features(DKuMorView::Host INTERFACE cxx_std_20)
    target_include_directories(DKuMorView::Host INTERFACE "${_prefix}/include/dkumorview")
    target_link_libraries(DKuMorView::Host INTERFACE ${_libraries} Qt6::Widgets)
    # The user controls register themselves by name, so the linker sees no use of them.
    target_link_options(DKuMorView::Host INTERFACE LINKER:--no-as-needed)
endif()
