// The start-up baselines: a raw SDL program that initialises, decodes the images the title
// shows (given on the command line) and draws them into one frame; with --headers first, what
// the game's first step does with them: it reads their PNG headers (their sizes) only.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace {

// Reads the 24 bytes of a PNG's signature and header chunk, where its size is.
bool readHeader(const char* file) {
    SDL_RWops* in = SDL_RWFromFile(file, "rb");
    if (!in) return false;
    unsigned char header[24];
    const bool ok =
        SDL_RWread(in, header, 1, sizeof header) == sizeof header && std::memcmp(header + 12, "IHDR", 4) == 0;
    SDL_RWclose(in);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(0) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    if (argc > 1 && std::strcmp(argv[1], "--headers") == 0) {
        for (int i = 2; i < argc; ++i) {
            if (!readHeader(argv[i])) return 1;
        }
        IMG_Quit();
        SDL_Quit();
        return 0;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    std::vector<SDL_Texture*> textures;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* image = IMG_Load(argv[i]);
        if (!image) return 1;
        textures.push_back(SDL_CreateTextureFromSurface(renderer, image));
        SDL_FreeSurface(image);
    }
    SDL_RenderClear(renderer);
    for (SDL_Texture* t : textures) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_QueryTexture(t, nullptr, nullptr, &at.w, &at.h);
        SDL_RenderCopy(renderer, t, nullptr, &at);
    }
    SDL_RenderFlush(renderer);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
