# The web build: emscripten through Qt for WebAssembly's own toolchain file,
# from the Qt that scripts/qt_web.sh builds (IMPEDANCES_WEB). emscripten
# catches no C++ exception unless told to, and a run abandoned at a fault
# reports itself by one. Plain programs (the core's runs under node) get a
# heap that grows, as Qt gives its programs.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
include($ENV{IMPEDANCES_WEB}/lib/cmake/Qt6/qt.toolchain.cmake)
