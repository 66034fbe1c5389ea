# rpn_add_test(name SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(rpn_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    rpn_set_warnings(${name})
    # The suites compare the English source texts: a tester's own language
    # must not change them (the translation tests pick theirs themselves).
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "LC_MESSAGES=C")
endfunction()
