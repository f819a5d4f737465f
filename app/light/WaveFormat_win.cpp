/*
 * Copies a system wave format record into an AudioFormat: the base fields from every record, and
 * the valid bits and the float-subformat flag only from an extensible record whose cbSize covers
 * them.
 */
#include "app/light/WaveFormat.h"

namespace {
// KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, defined here so that no import library has to supply it.
constexpr GUID kFloatSubFormat = {
    0x00000003, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr WORD kExtensionBytes = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
} // namespace

AudioFormat ToAudioFormat(const WAVEFORMATEX& wave) {
    AudioFormat format;
    format.tag = wave.wFormatTag;
    format.channels = wave.nChannels;
    format.samplesPerSecond = wave.nSamplesPerSec;
    format.bytesPerSecond = wave.nAvgBytesPerSec;
    format.blockAlign = wave.nBlockAlign;
    format.bitsPerSample = wave.wBitsPerSample;
    // A record tagged extensible but with a short cbSize, such as 0, keeps AudioFormat's own
    // defaults for those two fields.
    if (wave.wFormatTag == WAVE_FORMAT_EXTENSIBLE && wave.cbSize >= kExtensionBytes) {
        const auto& extensible = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(wave);
        format.validBits = extensible.Samples.wValidBitsPerSample;
        format.floatSubFormat = extensible.SubFormat == kFloatSubFormat;
    }
    return format;
}
