/*
 * Adds game controller mappings, first from gamecontrollerdb.txt in the given folder and then from
 * the SDL_GAMECONTROLLERCONFIG environment variable. Only the file's mappings are counted. A
 * missing file gives 0, and so does an unreadable one, after its error is printed.
 */
#include "platform/controller_mappings.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

int LoadControllerMappings(const std::string& dir) {
    int added = 0;
    if (!dir.empty()) {
        std::string path = dir + "/gamecontrollerdb.txt";
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            added = SDL_GameControllerAddMappingsFromRW(rw, 1);
            if (added < 0) {
                std::fprintf(stderr, "tamberlo: %s: %s\n", path.c_str(), SDL_GetError());
                added = 0;
            }
        }
    }
    if (const char* env = SDL_getenv("SDL_GAMECONTROLLERCONFIG")) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(env, static_cast<int>(std::strlen(env))))
            SDL_GameControllerAddMappingsFromRW(rw, 1);
    }
    return added;
}
