option(RPN_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)

# Warnings are set per target so that third-party code pulled in by find_package
# is never compiled with our flags.
function(rpn_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion
            -Wsign-conversion -Wnon-virtual-dtor -Wold-style-cast>
        # GCC 12 at -O3 reports impossible overlaps inside std::string's own
        # copies (its bug 105329); the warning says nothing about our code.
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
        $<$<BOOL:${RPN_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
