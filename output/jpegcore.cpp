/*
 * Encodes a baseline JPEG in three steps: sampling settings, SamplePixels, then Encode or
 * SaveFile. SamplePixels converts a pixel area into quantized DCT blocks for one component (grey)
 * or three (luminance and two chroma), and on success gives them ids and freezes the quantization
 * tables in m_sampledQuant. Encode builds optimal Huffman tables from those coefficients, then
 * writes the markers, headers and scans. GroupScans and VisitScanBlocks give both passes the same
 * block order, filler blocks included, so the counted symbols match the coded ones. Changing the
 * sampling replaces the components and discards any sampled image.
 */
#include "output/jpegcore.h"

#include "output/jpegdct.h"
#include "output/jpegsample.h"
#include "output/newfile.h"
#include "platform/posix/paths.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

namespace jpeg {

namespace {

constexpr long kSubscriptOutOfRange = 9;
constexpr long kOverflow = 6;
// The routine named in the encoder's own errors, as the catalogue knows it.
constexpr const char* kSource = "cJpeg";
// A COM segment's 16-bit length counts its own two bytes, leaving 65533 bytes for the text.
constexpr std::size_t kMaxCommentLength = 65533;
// The frame header holds width and height in 16 bits each.
constexpr int kMaxSide = 65535;
// Largest number of blocks in one interleaved MCU, and of components in one scan.
constexpr int kMaxBlocksInMcu = 10;
constexpr int kMaxComponentsInScan = 4;

// Rounds a positive quotient up: CeilDiv(17, 8) is 3.
int CeilDiv(std::int64_t a, std::int64_t b)
{
    return static_cast<int>((a + b - 1) / b);
}

[[noreturn]] void RaiseInvalidSampling()
{
    throw Failure(1, "Invalid Sampling Value", kSource);
}

}  // namespace

Encoder::Encoder()
{
    // Luminance at 2x2 and both chroma components at 1x1, which puts six blocks in each MCU.
    SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
    SetQuality(75);
}

void Encoder::SetQuality(int quality)
{
    // A quality outside 1 to 100 is ignored, and the previous tables stay.
    if (quality < 1 || quality > 100)
        return;
    m_quality = quality;
    m_quant[0] = MakeQuantTable(kBaseLuminance, quality);
    m_quant[1] = MakeQuantTable(kBaseChrominance, quality);
}

void Encoder::SetSamplingFrequencies(int H1, int V1, int H2, int V2, int H3, int V3)
{
    auto valid = [](int f) { return f >= 1 && f <= 4; };
    if (!valid(H1) || !valid(V1))
        RaiseInvalidSampling();

    std::vector<Component> components;
    // All four chroma factors at zero give a single grey component at 1x1, whatever valid H1 and
    // V1 were passed. Any nonzero one requires all four to lie within 1 to 4.
    if (H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0) {
        components.resize(1);
        components[0].frame = {0, 1, 1, 0, 0, 0};
    } else {
        if (!valid(H2) || !valid(V2) || !valid(H3) || !valid(V3))
            RaiseInvalidSampling();
        components.resize(3);
        components[0].frame = {0, H1, V1, 0, 0, 0};
        // The chroma components use table set 1 and luminance table set 0, so a colour image needs
        // both sets and a grey one only set 0.
        components[1].frame = {0, H2, V2, 1, 1, 1};
        components[2].frame = {0, H3, V3, 1, 1, 1};
    }

    // Errors are thrown before this point, so an invalid call keeps the previous components and
    // any image sampled for them.
    m_components = std::move(components);
    // The largest factors size the MCU: with the defaults, 2 and 2 give an MCU of 16x16 pixels.
    m_hmax = 1;
    m_vmax = 1;
    for (const Component& c : m_components) {
        m_hmax = std::max(m_hmax, c.frame.h);
        m_vmax = std::max(m_vmax, c.frame.v);
    }
}

bool Encoder::BeginSample(int width, int height)
{
    m_precision = 8;
    m_height = height;
    m_width = width;
    // The previous image goes first: whatever happens below, the object
    // never pairs this size with another image's coefficients.
    for (Component& c : m_components) {
        c.coefficients.clear();
        c.coefficients.shrink_to_fit();
        c.frame.id = 0;
    }
    if (width < 1 || height < 1)
        return false;

    // The 24-bit bitmap of the whole area, rows of whole 4-byte words, must
    // be addressable with 32 bits.
    const std::int64_t rowBytes = (std::int64_t(CeilDiv(width, 8)) * 8 * 3 + 3) / 4 * 4;
    // Example: width 17 pads to 24 pixels, which makes 72 bytes per row, already a whole number of
    // words. The product with the padded height must fit in INT32_MAX, or Overflow is thrown out
    // of SamplePixels.
    if (rowBytes * (std::int64_t(CeilDiv(height, 8)) * 8) > INT32_MAX)
        throw Failure(kOverflow, "Overflow", kSource);
    return true;
}

// Returns 0 when sampled, or 1 for a size below 1 or an allocation failure; the Overflow Failure
// propagates to the caller.
int Encoder::SamplePixels(const PixelArea& picture, int width, int height, int left, int top)
{
    ReleaseUpperVectorState();
    if (!BeginSample(width, height))
        return 1;

    try {
        const PixelArea area = TakeArea(picture, left, top, width, height);

        PixelArea scaled;
        static const ColorRow* const conversions[3] = {&kLuminance, &kChromaBlue, &kChromaRed};
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            Component& c = m_components[i];
            // Each component is scaled by its factor over the largest one: width 100 at h=1 with
            // hmax=2 gives 50 pixels, that is 7 blocks wide.
            const int cw = CeilDiv(std::int64_t(width) * c.frame.h, m_hmax);
            const int ch = CeilDiv(std::int64_t(height) * c.frame.v, m_vmax);
            c.blocksWide = CeilDiv(cw, 8);
            c.blocksHigh = CeilDiv(ch, 8);

            const PixelArea* raster = &area;
            if (cw != width || ch != height) {
                // Components of one size share one scaled copy.
                if (scaled.isNull() || scaled.width() != cw || scaled.height() != ch)
                    scaled = ScaledCopy(area, cw, ch);
                raster = &scaled;
            }
            // Component i uses conversion i, so a grey image uses only the luminance row.
            SampleComponent(*raster, *conversions[i], m_quant[c.frame.quantTable], c.blocksWide, c.blocksHigh,
                            c.coefficients);
        }
    } catch (const std::bad_alloc&) {
        // After running out of memory, no component keeps partial blocks, so HasImage stays false.
        for (Component& c : m_components) {
            c.coefficients.clear();
            c.coefficients.shrink_to_fit();
        }
        return 1;
    }

    // Ids 1 to n are set only on full success.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i].frame.id = static_cast<int>(i) + 1;
    // Later calls to SetQuality change m_quant but not the tables written with this image, which
    // were used to quantize it.
    m_sampledQuant = m_quant;
    return 0;
}

void Encoder::SetComment(std::string bytes)
{
    if (bytes.size() > kMaxCommentLength)
        throw Failure(1, "Illegal Comment Length", kSource);
    m_comment = std::move(bytes);
}

bool Encoder::HasImage() const
{
    return !m_components.empty()
        && std::all_of(m_components.begin(), m_components.end(),
                       [](const Component& c) { return !c.coefficients.empty(); });
}

Bytes Encoder::Encode()
{
    ReleaseUpperVectorState();
    // Without a sampled image Encode throws "Subscript out of range". A side over 65535 can be
    // sampled but not encoded.
    if (!HasImage())
        throw Failure(kSubscriptOutOfRange, "Subscript out of range", kSource);
    if (m_width > kMaxSide || m_height > kMaxSide)
        throw Failure(kOverflow, "Overflow", kSource);

    // The Huffman tables are rebuilt from this image's symbol counts on every Encode, before any
    // byte is written.
    OptimizeHuffmanTables();

    std::size_t blocks = 0;
    for (const Component& c : m_components)
        blocks += c.coefficients.size() / 64;
    Bytes out;
    // Only a capacity hint; the output grows past it if needed.
    out.reserve(1024 + m_comment.size() + blocks * 16);

    const bool colour = m_components.size() == 3;
    WriteMarker(out, SOI);
    WriteJFIFHeader(out);
    WriteComment(out, m_comment);
    WriteComment(out, std::string_view(kFixedComment, kFixedCommentLength));
    WriteQuantTable(out, 0, m_sampledQuant[0]);
    if (colour)
        WriteQuantTable(out, 1, m_sampledQuant[1]);
    Scan all(m_components.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
    // One frame header lists every component, whatever number of scans follows.
    WriteFrameHeader(out, SOF0, m_width, m_height, Frame(all));
    WriteHuffmanTable(out, 0, 0, m_dc[0]);
    WriteHuffmanTable(out, 0, 1, m_ac[0]);
    if (colour) {
        WriteHuffmanTable(out, 1, 0, m_dc[1]);
        WriteHuffmanTable(out, 1, 1, m_ac[1]);
    }
    EncodeScans(out);
    WriteMarker(out, EOI);
    return out;
}

// Returns 1 for an empty name and 2 when the path exists or the write fails; an existing file is
// never replaced. Failures thrown by Encode reach the caller.
int Encoder::SaveFile(const std::string& fileName)
{
    if (fileName.empty())
        return 1;
    if (platform::posix::PathExists(fileName))
        return 2;
    const Bytes out = Encode();
    return WriteNewFile(fileName, reinterpret_cast<const char*>(out.data()), out.size()) ? 0 : 2;
}

std::vector<FrameComponent> Encoder::Frame(const Scan& scan) const
{
    std::vector<FrameComponent> frame;
    for (int i : scan)
        frame.push_back(m_components[i].frame);
    return frame;
}

// Example: 4x4,1x1,1x1 puts 16 blocks alone in the first scan, since 16+1 exceeds 10, and the two
// chroma components together in a second. The default 2x2,1x1,1x1 makes one scan of 6 blocks.
std::vector<Encoder::Scan> Encoder::GroupScans() const
{
    // Components join the current scan while it keeps at most 4 components
    // and at most 10 blocks per MCU; a lone component may exceed that.
    std::vector<Scan> scans;
    Scan current;
    int blocks = 0;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        const int n = m_components[i].frame.h * m_components[i].frame.v;
        if (!current.empty()
            && (int(current.size()) + 1 > kMaxComponentsInScan || blocks + n > kMaxBlocksInMcu)) {
            scans.push_back(std::move(current));
            current.clear();
            blocks = 0;
        }
        current.push_back(static_cast<int>(i));
        blocks += n;
    }
    if (!current.empty())
        scans.push_back(std::move(current));
    return scans;
}

// Calls visit(componentIndex, block) for every block of a scan in coding
// order; block is null for a filler block (DC equal to the component's
// predictor, all AC zero) that completes an MCU beyond the component's grid.
template <typename Visit>
void Encoder::VisitScanBlocks(const Scan& scan, Visit&& visit) const
{
    // A single-component scan is not interleaved: its blocks go in stored row order over the
    // component's own grid, with no filler.
    if (scan.size() == 1) {
        const Component& c = m_components[scan[0]];
        const std::int16_t* block = c.coefficients.data();
        const std::size_t count = std::size_t(c.blocksWide) * c.blocksHigh;
        for (std::size_t b = 0; b < count; ++b, block += 64)
            visit(scan[0], block);
        return;
    }

    // Example: 100x100 at 2x2 gives 7x7 MCUs, so luminance needs 14 block columns but has only 13;
    // column 13 is then filler, while the 7-block chroma grids fit exactly.
    const int mcusWide = CeilDiv(m_width, 8 * m_hmax);
    const int mcusHigh = CeilDiv(m_height, 8 * m_vmax);
    for (int my = 0; my < mcusHigh; ++my) {
        for (int mx = 0; mx < mcusWide; ++mx) {
            for (int index : scan) {
                const Component& c = m_components[index];
                for (int v = 0; v < c.frame.v; ++v) {
                    const int row = my * c.frame.v + v;
                    for (int h = 0; h < c.frame.h; ++h) {
                        const int col = mx * c.frame.h + h;
                        if (row < c.blocksHigh && col < c.blocksWide)
                            visit(index, c.coefficients.data() + (std::size_t(row) * c.blocksWide + col) * 64);
                        else
                            visit(index, nullptr);
                    }
                }
            }
        }
    }
}

void Encoder::OptimizeHuffmanTables()
{
    std::array<Frequencies, 2> dc{};
    std::array<Frequencies, 2> ac{};
    for (const Scan& scan : GroupScans()) {
        // The DC predictors restart at zero for each scan, as in EncodeScan, so the counted
        // differences match the coded ones.
        std::array<int, 3> predictor{};
        VisitScanBlocks(scan, [&](int index, const std::int16_t* block) {
            const FrameComponent& f = m_components[index].frame;
            if (!block) {
                // A filler block counts as a zero DC difference and an immediate end of block
                // (0x00), which is exactly what EncodeScan writes for it.
                ++dc[f.dcTable][0];
                ++ac[f.acTable][0x00];
                return;
            }
            CountBlockSymbols(block, predictor[index], dc[f.dcTable], ac[f.acTable]);
        });
    }
    // A grey image builds only table set 0.
    const std::size_t tables = m_components.size() == 3 ? 2 : 1;
    for (std::size_t t = 0; t < tables; ++t) {
        BuildOptimalHuffman(m_dc[t], dc[t]);
        ExpandHuffmanTable(m_dc[t]);
        BuildOptimalHuffman(m_ac[t], ac[t]);
        ExpandHuffmanTable(m_ac[t]);
    }
}

void Encoder::EncodeScan(Bytes& out, const Scan& scan) const
{
    WriteScanHeader(out, Frame(scan));
    BitWriter writer(out);
    writer.ResetBitWriter();
    std::array<int, 3> predictor{};
    std::array<std::int16_t, 64> filler{};
    VisitScanBlocks(scan, [&](int index, const std::int16_t* block) {
        const FrameComponent& f = m_components[index].frame;
        if (!block) {
            // The filler's DC equals the predictor, so its difference is zero, and its AC values
            // stay zero from the initialisation.
            filler[0] = static_cast<std::int16_t>(predictor[index]);
            block = filler.data();
        }
        EncodeBlock(writer, block, predictor[index], m_dc[f.dcTable], m_ac[f.acTable]);
    });
    // Each scan ends on a byte boundary before the next scan's header or EOI is written.
    writer.FlushBits();
}

void Encoder::EncodeScans(Bytes& out) const
{
    for (const Scan& scan : GroupScans())
        EncodeScan(out, scan);
}

}  // namespace jpeg
