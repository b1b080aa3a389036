/*
 * Turns sound bytes into float samples a block at a time, reading WAV itself and handing Ogg data
 * to another decoder. A ByteSource hides whether the bytes lie in a stdio file or in memory. Open
 * looks at the first four bytes; for anything but Ogg, ReadWavLayout must find a format and sample
 * data before a WavDecoder takes over the source. That decoder keeps its own frame position and
 * seeks the source before each read, so it does not depend on where the source was left.
 */
#include "platform/audio/AudioDecoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

class FileSource : public ByteSource {
public:
    // Takes over an open file, which the destructor closes; size bounds later seeks.
    FileSource(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
    ~FileSource() override { std::fclose(file_); }
    size_t Read(void* into, size_t bytes) override { return std::fread(into, 1, bytes, file_); }
    bool Seek(std::int64_t offset) override {
        // fseeko accepts offsets past the end of a file, so the range is checked first.
        return offset >= 0 && offset <= size_ && fseeko(file_, offset, SEEK_SET) == 0;
    }
    std::int64_t Tell() const override { return ftello(file_); }
    std::int64_t size() const override { return size_; }

private:
    std::FILE* file_;
    std::int64_t size_;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
    // data_ points into owned_, which has to be declared before data_ because members are
    // initialised in declaration order.
    explicit MemorySource(std::vector<std::uint8_t> bytes)
        : owned_(std::move(bytes)), data_(owned_.data()), size_(owned_.size()) {}
    size_t Read(void* into, size_t bytes) override {
        // at_ never passes size_, here or in Seek, so the subtraction cannot wrap.
        const size_t n = std::min(bytes, size_ - at_);
        // The data pointer may be null when there are no bytes, and memcpy must not get a null
        // pointer even for a length of zero.
        if (n) std::memcpy(into, data_ + at_, n);
        at_ += n;
        return n;
    }
    bool Seek(std::int64_t offset) override {
        if (offset < 0 || static_cast<std::uint64_t>(offset) > size_) return false;
        at_ = static_cast<size_t>(offset);
        return true;
    }
    std::int64_t Tell() const override { return static_cast<std::int64_t>(at_); }
    std::int64_t size() const override { return static_cast<std::int64_t>(size_); }

private:
    // Stays empty when the source only views the caller's bytes.
    std::vector<std::uint8_t> owned_;
    const std::uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Little-endian, as RIFF stores its numbers. The top byte is made unsigned before the shift so
// that it cannot land in an int's sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool ReadExactly(ByteSource& source, void* into, size_t bytes) {
    return source.Read(into, bytes) == bytes;
}

class WavDecoder : public AudioDecoder {
public:
    WavDecoder(std::unique_ptr<ByteSource> source, const WavLayout& layout)
        : source_(std::move(source)), dataOffset_(layout.dataOffset) {
        channels_ = layout.channels;
        frequency_ = layout.frequency;
        // A sample takes two bytes and a partial last frame is dropped: 10 bytes of stereo give 2
        // frames. ReadWavLayout has already refused a channel count of zero.
        frames_ = layout.dataBytes / (2 * static_cast<std::int64_t>(layout.channels));
    }

    int Read(float* out, int maxFrames, std::string* error) override {
        // A negative maxFrames counts as zero, and the request is cut to the frames left.
        const std::int64_t frames = std::min<std::int64_t>(std::max(0, maxFrames), frames_ - at_);
        if (frames <= 0) return 0;
        const size_t count = static_cast<size_t>(frames) * channels_;
        raw_.resize(count * 2);
        // Frames become bytes here: frame 100 of a stereo file starts 400 bytes after dataOffset_.
        if (!source_->Seek(dataOffset_ + at_ * 2 * channels_) ||
            !ReadExactly(*source_, raw_.data(), raw_.size())) {
            *error = "the file ended before its data chunk did";
            return -1;
        }
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>(U16(raw_.data() + 2 * i)) / 32768.0f;
        // Moves only after a complete read, so a failed one leaves the position alone.
        at_ += frames;
        return static_cast<int>(frames);
    }

    bool Seek(std::int64_t frame, std::string* error) override {
        // frames_ itself is a valid target; the next Read then returns 0.
        if (frame < 0 || frame > frames_) return *error = "a seek past the end", false;
        at_ = frame;
        return true;
    }

private:
    std::unique_ptr<ByteSource> source_;
    std::int64_t dataOffset_;
    std::int64_t at_ = 0;
    std::vector<std::uint8_t> raw_;
};

}  // namespace

std::unique_ptr<ByteSource> ByteSource::File(const std::string& path, std::string* error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return *error = path + ": " + std::strerror(errno), nullptr;
    struct stat info {};
    // fopen can succeed on a directory, and only a regular file has a size that fits the seek
    // bounds.
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        return *error = path + ": not a regular file", nullptr;
    }
    return std::make_unique<FileSource>(file, static_cast<std::int64_t>(info.st_size));
}

std::unique_ptr<ByteSource> ByteSource::Memory(std::vector<std::uint8_t> bytes) {
    return std::make_unique<MemorySource>(std::move(bytes));
}

std::unique_ptr<ByteSource> ByteSource::View(const std::uint8_t* data, size_t size) {
    return std::make_unique<MemorySource>(data, size);
}

// Walks the chunks from byte 12 and checks the collected values at the end, so the format and data
// chunks may come in either order. The layout is complete only when this returns true, since the
// data fields are filled in during the walk.
bool ReadWavLayout(ByteSource& source, WavLayout* layout, std::string* error) {
    const std::int64_t size = source.size();
    std::uint8_t head[12];
    if (size < 12 || !source.Seek(0) || !ReadExactly(source, head, 12) ||
        std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return *error = "not a RIFF/WAVE file", false;
    int channels = 0, frequency = 0, bits = 0;
    bool data = false;
    for (std::int64_t at = 12; at + 8 <= size;) {
        std::uint8_t chunkHead[8];
        if (!source.Seek(at) || !ReadExactly(source, chunkHead, 8))
            return *error = "the file cannot be read", false;
        const std::uint32_t chunk = U32(chunkHead + 4);
        const std::int64_t body = at + 8;
        // The loop condition keeps size - body at zero or more. Comparing against the remainder
        // refuses a chunk length that the file cannot hold.
        if (chunk > size - body) return *error = "a chunk runs past the end of the file", false;
        if (std::memcmp(chunkHead, "fmt ", 4) == 0) {
            std::uint8_t format[16];
            if (chunk < 16) return *error = "the format chunk is too short", false;
            if (!ReadExactly(source, format, 16)) return *error = "the file cannot be read", false;
            if (U16(format) != 1) return *error = "only PCM data is supported", false;
            channels = U16(format + 2);
            frequency = static_cast<int>(U32(format + 4));
            bits = U16(format + 14);
        } else if (std::memcmp(chunkHead, "data", 4) == 0) {
            data = true;
            layout->dataOffset = body;
            layout->dataBytes = chunk;
        }
        // Chunks are padded to an even length, and the pad byte is not in the stored size. A
        // 5-byte chunk at 12 has its body at 20 and the next header at 26, not 25.
        at = body + chunk + (chunk & 1);
    }
    // Zero here also means that no format chunk was found.
    if (channels < 1 || frequency < 1) return *error = "no valid format chunk", false;
    if (bits != 16) return *error = "only 16-bit samples are supported", false;
    if (!data) return *error = "no data chunk", false;
    layout->channels = channels;
    layout->frequency = frequency;
    return true;
}

std::unique_ptr<AudioDecoder> AudioDecoder::Open(std::unique_ptr<ByteSource> source,
                                                 std::string* error) {
    if (!source) {
        // A reason already left by ByteSource::File is kept.
        if (error->empty()) *error = "no file to read";
        return nullptr;
    }
    char signature[4] = {};
    if (source->Read(signature, 4) == 4 && std::memcmp(signature, "OggS", 4) == 0) {
        // The signature check used up four bytes. The WAV path needs no rewind, as ReadWavLayout
        // seeks for itself.
        source->Seek(0);
        return OpenOggDecoder(std::move(source), error);
    }
    WavLayout layout;
    if (!ReadWavLayout(*source, &layout, error)) return nullptr;
    return std::make_unique<WavDecoder>(std::move(source), layout);
}

}  // namespace Engine
