/* Starts a program and measures, as an X client beside it, the time until its
 * first top-level window is mapped and until a pixel of its 240 x 268 picture
 * (20, 20 from the picture's top-left, the picture filling the window's
 * bottom-left corner; both times RPN_BENCH_SCALE in device pixels) is
 * painted, and the processor time its threads had spent by then (which other
 * work on the machine disturbs far less than the wall-clock times); then its
 * resident memory, whether an OpenGL driver is loaded, and its context
 * switches while it sits idle.
 * Usage: first_paint PROGRAM [ARGS...]
 * Prints: map_ms paint_ms rss_kib gl_driver idle_switches cpu_ms */
#define _GNU_SOURCE
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long status_field(pid_t pid, const char *field) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    long value = -1;
    if (!f) return -1;
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, field, strlen(field)) == 0) value = atol(line + strlen(field));
    }
    fclose(f);
    return value;
}

static int gl_driver_loaded(pid_t pid) {
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE *f = fopen(path, "r");
    int found = 0;
    if (!f) return -1;
    while (fgets(line, sizeof line, f)) {
        if (strstr(line, "libGLX_mesa") || strstr(line, "_dri.so") || strstr(line, "libgallium") ||
            strstr(line, "libEGL_mesa") || strstr(line, "qxcb-glx") || strstr(line, "qxcb-egl"))
            found = 1;
    }
    fclose(f);
    return found;
}

/* The time the process's threads have run, in ms, from the scheduler's
 * nanosecond counts. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (!tasks) return -1;
    double total = 0;
    struct dirent *task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.') continue;
        char stat[300];
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", (int)pid, task->d_name);
        FILE *f = fopen(stat, "r");
        unsigned long long ran = 0;
        if (f && fscanf(f, "%llu", &ran) == 1) total += ran / 1e6;
        if (f) fclose(f);
    }
    closedir(tasks);
    return total;
}

int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    xcb_window_t window = 0;
    double mapped = -1, painted = -1, cpu = -1;
    while (!window) {
        xcb_generic_event_t *event = xcb_wait_for_event(c);
        if (!event) return 1;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            xcb_map_notify_event_t *map = (xcb_map_notify_event_t *)event;
            if (!map->override_redirect) {
                window = map->window;
                mapped = now_ms() - start;
            }
        }
        free(event);
    }
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), NULL);
    const char *scale_text = getenv("RPN_BENCH_SCALE");
    const double scale = scale_text && atof(scale_text) > 0 ? atof(scale_text) : 1.0;
    const int16_t x = (int16_t)(20 * scale);
    const int16_t y =
        (int16_t)(geometry ? geometry->height - (int)(268 * scale + 0.5) + 20 * scale : 20 * scale);
    free(geometry);
    while (painted < 0 && now_ms() - start < 20000) {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, x, y, 1, 1, 0xffffffff), NULL);
        if (image) {
            uint32_t pixel = 0;
            memcpy(&pixel, xcb_get_image_data(image),
                   xcb_get_image_data_length(image) < 4 ? (size_t)xcb_get_image_data_length(image) : 4);
            if ((pixel & 0xffffff) != 0) {
                painted = now_ms() - start;
                cpu = cpu_ms(pid);
            }
            free(image);
        }
        if (painted < 0) usleep(500);
    }

    usleep(500 * 1000); /* let start-up work that follows the first paint finish */
    const long rss = status_field(pid, "VmRSS:");
    const int gl = gl_driver_loaded(pid);
    const long before = status_field(pid, "voluntary_ctxt_switches:") +
                        status_field(pid, "nonvoluntary_ctxt_switches:");
    sleep(2);
    const long after = status_field(pid, "voluntary_ctxt_switches:") +
                       status_field(pid, "nonvoluntary_ctxt_switches:");
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    xcb_disconnect(c);
    printf("%.1f %.1f %ld %d %ld %.1f\n", mapped, painted, rss, gl, after - before, cpu);
    return painted < 0;
}
