# The web build: emscripten through Qt for WebAssembly's own toolchain file,
# from the Qt that scripts/qt_web.sh builds (IMPEDANCES_WEB). emscripten
# catches no C++ exception unless told to, and a run abandoned at a fault
# reports itself by one: WebAssembly's own exceptions, as that Qt has them.
# emscripten's others pass every call that may throw through JavaScript.
# Plain programs (the core's runs under node) get a heap that grows, as Qt
# gives its programs.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
include($ENV{IMPEDANCES_WEB}/lib/cmake/Qt6/qt.toolchain.cmake)
