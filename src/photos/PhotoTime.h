#pragma once
// PhotoTime: the local date and time a photo is named after, and the clock that gives it.
#include <functional>
#include <string>

namespace Project::App {

struct PhotoTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Where the store reads "now"; tests hand it a fixed or stepping clock.
using PhotoClock = std::function<PhotoTime()>;

// The local wall clock, to the millisecond.
PhotoTime LocalNow();

// "dd-MM-yyyy-HH-mm-ss-fff", every field zero-padded, e.g. "17-12-2024-15-08-05-042".
std::string FormatPhotoTime(const PhotoTime& t);

// One millisecond later, carried into seconds, days, months and years: the next photo name
// when two photos fall into the same millisecond.
PhotoTime NextMillisecond(const PhotoTime& t);

// "Screenshot " + the time + ".jpg".
std::string PhotoFileName(const PhotoTime& t);

}  // namespace Project::App
