// The single translation unit that compiles stb_truetype (built without our warnings).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
