/*
 * Reads the wall clock as local calendar fields, steps such a time forward and turns it into a
 * photo's file name. The name depends on the fields alone, so equal times give equal names.
 */
#include "photos/PhotoTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Project::App {

PhotoTime LocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below a second is kept, since localtime_r supplies the rest: 5042 ms since the
    // epoch leaves 42.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,       local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

PhotoTime NextMillisecond(const PhotoTime& t) {
    using namespace std::chrono;
    // A local time without a zone: only the calendar's arithmetic is wanted.
    const local_days day{year{t.year} / t.month / t.day};
    const auto next = day + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
                      milliseconds{t.millisecond} + milliseconds{1};
    // Splitting at the day boundary does the carrying: 31-12-2024 23:59:59.999 plus one
    // millisecond floors to 01-01-2025, with a time of day of zero.
    const auto nextDay = floor<days>(next);
    const year_month_day date{nextDay};
    const hh_mm_ss time{next - nextDay};
    return {int(date.year()),
            int(unsigned(date.month())),
            int(unsigned(date.day())),
            int(time.hours().count()),
            int(time.minutes().count()),
            int(time.seconds().count()),
            int(time.subseconds().count())};
}

std::string FormatPhotoTime(const PhotoTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d-%02d-%02d-%02d-%03d", t.day, t.month, t.year,
                  t.hour, t.minute, t.second, t.millisecond);
    return text;
}

std::string PhotoFileName(const PhotoTime& t) {
    return "Screenshot " + FormatPhotoTime(t) + ".jpg";
}

}  // namespace Project::App
