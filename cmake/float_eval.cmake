# Every build reaches the same states only if each single-precision operation is rounded to
# single precision as it happens: FLT_EVAL_METHOD == 0. x86-64 does so with SSE. A 32-bit x86
# compiler uses the x87 unit by default, which keeps intermediate results in extended precision
# (FLT_EVAL_METHOD == 2), so that `x - cx[i] - xt` or `dx * dx + dy * dy` could end otherwise:
# there the build takes SSE arithmetic instead, and stops where even that cannot be had. The game's
# state header asserts the same, where the compiler checks it.
include(CheckCXXSourceCompiles)
set(driftle_float_eval_source "#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error float operations are evaluated in a wider type
#endif
int main() { return 0; }
")
check_cxx_source_compiles("${driftle_float_eval_source}" DRIFTLE_FLOAT_EVAL_EXACT)
if(NOT DRIFTLE_FLOAT_EVAL_EXACT)
  set(CMAKE_REQUIRED_FLAGS "-msse2 -mfpmath=sse")
  check_cxx_source_compiles("${driftle_float_eval_source}" DRIFTLE_FLOAT_EVAL_EXACT_SSE)
  unset(CMAKE_REQUIRED_FLAGS)
  if(NOT DRIFTLE_FLOAT_EVAL_EXACT_SSE)
    message(FATAL_ERROR
      "This compiler evaluates float arithmetic with excess precision (FLT_EVAL_METHOD is not 0), "
      "even with -msse2 -mfpmath=sse: the game would reach other states than every other build. "
      "Build for x86-64, or for 32-bit x86 with a compiler that gives SSE2 arithmetic.")
  endif()
  message(STATUS "Float arithmetic in SSE registers (-msse2 -mfpmath=sse), not the x87 unit")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
