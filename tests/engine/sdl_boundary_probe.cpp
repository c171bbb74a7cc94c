// Built only by the SDL boundary test, which expects this file not to compile: with the solve
// scene's usage requirements, no SDL header is on the include path.
#include <SDL.h>
