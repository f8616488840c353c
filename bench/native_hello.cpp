// The start-up baseline for bench/native_startup.sh: the least a GLFW program does before a
// first frame, a window of the game's size with the game's GLES 3.0 context, cleared and
// swapped, reported as the game's --startup-report reports it.
//   native_hello [--size WxH] [--startup-report FRAMES]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "hosts/desktop/StartupReport.h"

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        if (std::strcmp(argv[i], "--startup-report") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    }
    if (!glfwInit()) return 2;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow* window = glfwCreateWindow(width, height, "Hello", nullptr, nullptr);
    if (!window) return 2;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    double firstFrameAt = 0.0;
    for (int f = 1; f <= frames && !glfwWindowShouldClose(window); ++f) {
        glfwPollEvents();
        glClearColor(0.094f, 0.094f, 0.133f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(window);
        if (f == 1) firstFrameAt = sd::desktop::monotonicSeconds();
    }
    std::printf("%s\n", sd::desktop::startupReport(firstFrameAt).c_str());
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
