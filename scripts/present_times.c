/* Loaded into the game with LD_PRELOAD by measure_desktop.py: notes the monotonic time of every present.
 *
 * The SDL screen sleeps to each refresh deadline with an absolute clock_nanosleep on CLOCK_MONOTONIC and
 * sends the changed rows right after it wakes, so a wake-up is the moment a frame goes out (a present that
 * comes too late to wait sends at once and shows up as a long interval). Sends of changed rows are noted
 * as well: after a restore no wait comes first. The times go to the file PRESENT_TIMES names at exit, one
 * "wait <ns>" or "send <ns>" a line. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kMaxTimes = 1 << 16 };

static struct {
  char kind;
  long long ns;
} times[kMaxTimes];
static int count;

static void note(char kind) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (count < kMaxTimes) {
    times[count].kind = kind;
    times[count].ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    ++count;
  }
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request, struct timespec* remain) {
  static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
  if (real == NULL) real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
  const int result = real(clock, flags, request, remain);
  if (clock == CLOCK_MONOTONIC && (flags & TIMER_ABSTIME) != 0 && result == 0) note('w');
  return result;
}

/* SDL_UpdateWindowSurfaceRects(SDL_Window*, const SDL_Rect*, int), declared loosely to need no SDL headers. */
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count_of_rects) {
  static int (*real)(void*, const void*, int);
  if (real == NULL) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  note('s');
  return real(window, rects, count_of_rects);
}

__attribute__((destructor)) static void write_times(void) {
  const char* path = getenv("PRESENT_TIMES");
  if (path == NULL) return;
  FILE* file = fopen(path, "w");
  if (file == NULL) return;
  for (int i = 0; i < count; ++i) fprintf(file, "%s %lld\n", times[i].kind == 'w' ? "wait" : "send", times[i].ns);
  fclose(file);
}
