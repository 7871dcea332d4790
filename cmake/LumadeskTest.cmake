# lumadesk_add_test(<name> SOURCES <files...> [LAYER <layer>] [LIBS <targets...>]
#                   [ENVIRONMENT <VAR=value...>] [TIMEOUT <seconds>] [LABELS <labels...>] [XVFB]
#                   [RUN_SERIAL] [EXECUTABLE <test target>] [ARGS <arguments...>])
#
# Builds one Qt Test executable and registers it with CTest; with EXECUTABLE, registers that
# test's executable again under the new name (another run of it, e.g. with another ENVIRONMENT)
# and builds nothing. ARGS go to the executable (e.g. Qt Test's function:tag to run some rows).
# The executable links the library of LAYER (base, widgets, board, camera,
# ocr or app; the default is app) and so the layers below it; LAYER none links Qt alone, for
# tests that only drive the built program.
# Every test gets its own data folder (XDG_DATA_HOME) under the build tree, wiped before each run.
# Unit tests run on the offscreen platform; XVFB tests run under a virtual X server (1920x1080,
# or the screen that LUMADESK_XVFB_SCREEN in ENVIRONMENT names) on xcb. The platform is set here
# and in the run scripts, whatever the caller's environment holds.
function(lumadesk_add_test name)
  cmake_parse_arguments(T "XVFB;RUN_SERIAL" "TIMEOUT;EXECUTABLE;LAYER" "SOURCES;LIBS;ENVIRONMENT;LABELS;ARGS" ${ARGN})
  if(T_EXECUTABLE)
    set(exe ${T_EXECUTABLE})
  else()
    set(exe ${name})
    add_executable(${name} ${T_SOURCES})
    if(NOT T_LAYER)
      set(T_LAYER app)
    endif()
    if(T_LAYER STREQUAL "none")
      set(layer_libs Qt5::Widgets Qt5::Network)
    else()
      set(layer_libs lumadesk_${T_LAYER})
    endif()
    target_link_libraries(${name} PRIVATE ${layer_libs} Qt5::Test ${T_LIBS})
    lumadesk_warnings(${name})
    # The tests' own code is seldom hot: in a sanitizer build it is compiled for a quick build.
    if(LUMADESK_SANITIZE)
      target_compile_options(${name} PRIVATE -Og)
    endif()
    if(TARGET lumadesk_test_pch)
      target_precompile_headers(${name} REUSE_FROM lumadesk_test_pch)
    endif()
    target_compile_definitions(${name} PRIVATE LUMADESK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  endif()
  # A limit catches a hang, never a slow machine: three times what the test names and at least fifteen
  # minutes, for the whole test and for each of its functions (Qt Test's own limit). A machine
  # loaded three times over its cores makes the slowest whole-program tests take 900 s and more.
  # An hour at most, unless the test names more.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 0)
  endif()
  set(named ${T_TIMEOUT})
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  if(T_TIMEOUT LESS 900)
    set(T_TIMEOUT 900)
  elseif(T_TIMEOUT GREATER 3600)
    set(T_TIMEOUT 3600)
    if(named GREATER 3600)
      set(T_TIMEOUT ${named})
    endif()
  endif()
  math(EXPR function_ms "${T_TIMEOUT} * 1000")
  # Allocation stacks by frame pointers (the sanitizer's default): the slow unwinder on every
  # malloc took half of the whole-program tests' CPU. Tests whose suppressions need whole stacks
  # through libraries built without frame pointers ask for them in their ENVIRONMENT.
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  set(env
    "XDG_DATA_HOME=${home}/data"
    "XDG_CONFIG_HOME=${home}/config"
    "XDG_CACHE_HOME=${home}/cache"
    "HOME=${home}"
    "LUMADESK_TEST_HOME=${home}"
    "LUMADESK_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "LUMADESK_BIN_DIR=${LUMADESK_RUNTIME_DIR}"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/tests/ubsan.supp"
    "QT_LOGGING_RULES=qt.qpa.*=false"
    "OMP_THREAD_LIMIT=1"
    "QTEST_FUNCTION_TIMEOUT=${function_ms}"
    ${T_ENVIRONMENT})
  if(T_XVFB)
    list(APPEND env "LUMADESK_XVFB=1" "QT_QPA_PLATFORM=xcb")
    # Qt's xcb plugin loads Mesa's GLX driver only to choose window visuals, and the driver is
    # unloaded at exit with memory of its own still allocated: the leak check then reports it from
    # an unknown module. Neither the program nor these tests draw with OpenGL, so their windows take
    # plain X visuals; the tests that do draw with it (LUMADESK_GL_TEST_ENV) keep the driver loaded.
    if(NOT "LIBGL_ALWAYS_SOFTWARE=1" IN_LIST T_ENVIRONMENT)
      list(APPEND env "QT_XCB_GL_INTEGRATION=none")
    endif()
    set(cmd ${PROJECT_SOURCE_DIR}/tests/run-xvfb.sh ${home} $<TARGET_FILE:${exe}>)
    list(APPEND T_LABELS e2e)
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    set(cmd ${PROJECT_SOURCE_DIR}/tests/run-unit.sh ${home} $<TARGET_FILE:${exe}>)
    list(APPEND T_LABELS unit)
  endif()
  add_test(NAME ${name} COMMAND ${cmd} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
  if(DEFINED LUMADESK_TEST_COST_${name})
    set_tests_properties(${name} PROPERTIES COST ${LUMADESK_TEST_COST_${name}})
  endif()
  if(T_RUN_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# Tests that draw with Mesa's software GL: softpipe without LLVM, not llvmpipe. An LLVM JIT
# registers unwind tables while libgcc's unwinder holds its lock, and the sanitizer's slow unwind
# on malloc then takes that lock again and hangs.
set(LUMADESK_GL_TEST_ENV "LIBGL_ALWAYS_SOFTWARE=1" "GALLIUM_DRIVER=softpipe" "DRAW_USE_LLVM=0")
# The driver the tests keep loaded (tests/common/gldriverkept.h).
set(LUMADESK_GL_DRIVER "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri/swrast_dri.so")
