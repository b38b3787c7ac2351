# What a target builds besides its Fuzz*.cpp, for the libFuzzer build (fuzz/) and the seeded runner
# (tests/fuzz) alike.
# The session script is read by the program in app/, which is no library: its target builds the reader.
function(scriven_fuzz_sources target)
  if(target MATCHES "FuzzSessionScript$")
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app/SessionScript.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app)
  endif()
endfunction()
