/*
 * Turns mono float samples into an Ogg Vorbis stream held in memory. EncodeOgg runs one Encoder
 * per call: Start must succeed first and writes the headers, then Feed passes the audio on in
 * chunks, and an empty Feed closes the stream. After each Feed, Drain moves whatever the library
 * has finished from blocks to packets to pages, and the pages gather in one byte vector.
 */
#include "Ogg.h"

#include <vorbis/vorbisenc.h>
#include <algorithm>

namespace SoundGen {

namespace {

// Frames handed to the encoder at a time.
constexpr int kChunk = 4096;

// The encoder's state, released in the order the library asks for whatever got set up.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    // Teardown runs against the order of setup. The flags cover a Start that stopped early, while
    // the info and comment are set up by the constructor and so always need clearing.
    ~Encoder() {
        if (streaming_) ogg_stream_clear(&stream_);
        if (analysing_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(int rate, float quality, std::uint32_t serial, std::string* error) {
        if (vorbis_encode_init_vbr(&info_, 1, rate, quality) != 0) {
            *error = "the Vorbis encoder cannot be set up for " + std::to_string(rate) +
                     " Hz at quality " + std::to_string(quality);
            return false;
        }
        if (vorbis_analysis_init(&dsp_, &info_) != 0 || vorbis_block_init(&dsp_, &block_) != 0) {
            *error = "the Vorbis encoder cannot start";
            return false;
        }
        analysing_ = true;
        ogg_stream_init(&stream_, static_cast<int>(serial));
        streaming_ = true;
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers get pages of their own, so that the audio starts on a fresh page.
        ogg_page page;
        // A plain pageout would hold back a partly filled page; flush forces it out.
        while (ogg_stream_flush(&stream_, &page) != 0)
            Append(page);
        return true;
    }

    // An empty span ends the stream.
    void Feed(const float* samples, int frames) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, frames);
            for (int i = 0; i < frames; ++i)
                buffer[0][i] = std::clamp(samples[i], -1.0f, 1.0f);
        }
        // Zero frames is libvorbis's end-of-stream mark, so that call must be the last one.
        vorbis_analysis_wrote(&dsp_, frames);
        Drain();
    }

    std::vector<std::uint8_t> bytes;

private:
    void Append(const ogg_page& page) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }

    // The library buffers input, so one Feed may yield no block or several; both loops run until
    // nothing is ready.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    Append(page);
            }
        }
        ogg_page page;
        // Before the last packet has gone in, a partly filled page waits for more packets; after
        // it, the remainder must be pushed out.
        if (ogg_stream_eos(&stream_))
            while (ogg_stream_flush(&stream_, &page) != 0)
                Append(page);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    bool analysing_ = false;
    bool streaming_ = false;
};

}  // namespace

bool EncodeOgg(const std::vector<float>& samples, int sampleRate, float quality,
               std::uint32_t serial, std::vector<std::uint8_t>* out, std::string* error) {
    Encoder encoder;
    if (!encoder.Start(sampleRate, quality, serial, error)) return false;
    // 10000 samples go in as 4096, 4096 and 1808. With no samples the loop is skipped and the
    // stream is just headers and an end.
    for (size_t at = 0; at < samples.size(); at += kChunk)
        encoder.Feed(samples.data() + at,
                     static_cast<int>(std::min<size_t>(kChunk, samples.size() - at)));
    encoder.Feed(nullptr, 0);
    *out = std::move(encoder.bytes);
    return true;
}

}  // namespace SoundGen
