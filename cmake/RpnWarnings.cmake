# Warnings are set per target so that third-party code pulled in by find_package
# is never compiled with our flags.
function(rpn_set_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion
            -Wsign-conversion -Wnon-virtual-dtor -Wold-style-cast -Werror>)
endfunction()
