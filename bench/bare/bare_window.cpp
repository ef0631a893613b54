// The least any program pays to put a GL picture on the screen: a bare SDL2 window with an
// OpenGL compatibility context, asked for as the game asks for its own, one clear to black
// and one present. bench_startup weighs the game's start against it, run by run.
//
// Usage: bench_bare_window <result file>; writes the steady clock's nanoseconds at the
// moment the present returned.
#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return 2;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL);
    if (!window)
        return 3;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return 4;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const long long at =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 5;
    std::fprintf(out, "%lld\n", at);
    std::fclose(out);
    _exit(0); // as the game's child does: no orderly teardown is timed or needed
}
