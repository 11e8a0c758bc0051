/*
 * Builds SWF files byte by byte. TSwfActions assembles AVM1 action code with labels whose branch
 * offsets are patched only when Bytes is called. TSwfWriter appends tags to a buffer and wraps
 * them in a header in Finish. Bit-packed records (rectangles, matrices, shape edges) go through
 * TBitWriter, which fills bytes from the most significant bit and pads the last byte. Finish first
 * writes an uncompressed FWS file, filling its length in bytes 4 to 7 after the tags, and PackSwf
 * then compresses everything past the 8-byte header with zlib or LZMA when asked.
 */
#include "flash/SwfWriter.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

// Action codes of 0x80 and above carry a 16-bit length and data, as WithData writes them; these
// three are the ones the helpers below need by name.
constexpr std::uint8_t kActionPush = 0x96;
constexpr std::uint8_t kActionIf = 0x9D;
constexpr std::uint8_t kActionJump = 0x99;

// Little-endian, like every SWF integer: 0x1234 becomes the bytes 0x34, 0x12. Only the low 16 bits
// of value are kept.
void PutU16(TBytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(TBytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// SWF's STRING type: the text's bytes unchanged, then a zero terminator.
void PutText(TBytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// SWF's bit fields: most significant bit first, each record padded to a byte.
class TBitWriter {
 public:
  // Writes the low `bits` bits of value, top bit first. Higher bits are dropped, so the caller
  // picks a width that holds the value.
  void Unsigned(std::uint32_t value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) Bit((value >> bit) & 1);
  }
  // Two's complement through the cast: -3 in 4 bits writes 1101.
  void Signed(std::int32_t value, int bits) { Unsigned(static_cast<std::uint32_t>(value), bits); }
  // Pads with zero bits up to the next byte boundary; when already aligned it writes nothing.
  void Align() {
    while (Used != 0) Bit(0);
  }
  // Aligns first so the last byte is complete. The buffer is moved out, so each writer serves a
  // single record.
  TBytes Take() {
    Align();
    return std::move(Out);
  }

 private:
  // Used counts the bits already written into the last byte. At 0 a fresh zero byte is started,
  // and bit n of a byte goes under the mask 0x80 >> n.
  void Bit(unsigned bit) {
    if (Used == 0) Out.push_back(0);
    if (bit) Out.back() |= static_cast<std::uint8_t>(0x80 >> Used);
    Used = (Used + 1) % 8;
  }
  TBytes Out;
  int Used = 0;
};

// Bits a signed field needs to hold every value given.
int SignedBits(std::initializer_list<std::int64_t> values) {
  // Starting at 1 gives an all-zero list a one-bit field.
  int bits = 1;
  for (std::int64_t value : values) {
    // A negative value needs as many bits as its one's complement, plus a sign bit. For example -1
    // maps to 0 and gets 1 bit, -4 maps to 3 and gets 3 bits (100), and 20 (10100) gets 6.
    const std::int64_t magnitude = value < 0 ? -value - 1 : value;
    int needed = 1;
    while ((magnitude >> (needed - 1)) != 0) ++needed;
    bits = std::max(bits, needed);
  }
  return bits;
}

// The RECT record: a 5-bit field width, then xMin, xMax, yMin, yMax in that width. A 1×1 pixel
// movie (0, 20, 0, 20 twips) needs 6 bits each: 5 + 24 = 29 bits, padded to 4 bytes.
void PutRect(TBytes& out, int xMin, int xMax, int yMin, int yMax) {
  const int bits = SignedBits({xMin, xMax, yMin, yMax});
  TBitWriter writer;
  writer.Unsigned(static_cast<std::uint32_t>(bits), 5);
  for (int value : {xMin, xMax, yMin, yMax}) writer.Signed(value, bits);
  const TBytes rect = writer.Take();
  out.insert(out.end(), rect.begin(), rect.end());
}

// 16.16 fixed point, rounded: 1.5 gives 98304 (0x18000).
std::int32_t Fixed16(double value) { return static_cast<std::int32_t>(std::lround(value * 65536.0)); }

// Scale and rotate are written only when they differ from identity, each behind a one-bit flag.
// The translation is always written.
void PutMatrix(TBytes& out, const TSwfMatrix& matrix) {
  TBitWriter writer;
  const bool scaled = matrix.ScaleX != 1 || matrix.ScaleY != 1;
  writer.Unsigned(scaled, 1);
  if (scaled) {
    const std::int32_t x = Fixed16(matrix.ScaleX), y = Fixed16(matrix.ScaleY);
    const int bits = SignedBits({x, y});
    writer.Unsigned(static_cast<std::uint32_t>(bits), 5);
    writer.Signed(x, bits);
    writer.Signed(y, bits);
  }
  const bool rotated = matrix.Rotate0 != 0 || matrix.Rotate1 != 0;
  writer.Unsigned(rotated, 1);
  if (rotated) {
    const std::int32_t r0 = Fixed16(matrix.Rotate0), r1 = Fixed16(matrix.Rotate1);
    const int bits = SignedBits({r0, r1});
    writer.Unsigned(static_cast<std::uint32_t>(bits), 5);
    writer.Signed(r0, bits);
    writer.Signed(r1, bits);
  }
  // A width of 0 makes both Signed calls below write no bits, so an untranslated matrix costs only
  // the 5-bit width.
  const int bits = matrix.TranslateX == 0 && matrix.TranslateY == 0
                       ? 0
                       : SignedBits({matrix.TranslateX, matrix.TranslateY});
  writer.Unsigned(static_cast<std::uint32_t>(bits), 5);
  writer.Signed(matrix.TranslateX, bits);
  writer.Signed(matrix.TranslateY, bits);
  const TBytes bytes = writer.Take();
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The zlib stream as compress2 writes it, header and checksum included, which is what a CWS body
// holds. compressBound sizes the buffer so one call suffices, and a failure gives an empty result.
TBytes Deflated(const TBytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  TBytes out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  out.resize(size);
  return out;
}

// LZMA as Flash keeps it: the five bytes of coder properties, then the raw
// stream (the ".lzma" file's size field left out).
TBytes LzmaPacked(const TBytes& data) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) return {};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK) return {};
  // The output buffer gets one size up front, 1.5 times the input plus 1 KB, and lzma_code runs
  // once with LZMA_FINISH. Output that does not fit leaves the status short of LZMA_STREAM_END,
  // and the result is empty.
  TBytes out(data.size() + data.size() / 2 + 1024);
  stream.next_in = data.data();
  stream.avail_in = data.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
  const std::size_t written = out.size() - stream.avail_out;
  lzma_end(&stream);
  // An .lzma file starts with 5 property bytes and an 8-byte uncompressed size. The size is cut
  // out here, and PackSwf puts a 4-byte packed length before the properties instead.
  constexpr std::size_t kAloneHeader = 13;
  if (status != LZMA_STREAM_END || written < kAloneHeader) return {};
  TBytes packed(out.begin(), out.begin() + 5);
  packed.insert(packed.end(), out.begin() + kAloneHeader, out.begin() + static_cast<std::ptrdiff_t>(written));
  return packed;
}

}  // namespace

// --- Actions -----------------------------------------------------------------

TSwfActions& TSwfActions::Simple(std::uint8_t code) {
  // Actions below 0x80 are a single byte with no length field.
  Code.push_back(code);
  return *this;
}

TSwfActions& TSwfActions::WithData(std::uint8_t code, const TBytes& data) {
  // The length field is 16 bits, so longer data throws instead of wrapping.
  if (data.size() > 0xFFFF) throw std::length_error("AVM1 action longer than 64 KB");
  Code.push_back(code);
  PutU16(Code, static_cast<unsigned>(data.size()));
  Code.insert(Code.end(), data.begin(), data.end());
  return *this;
}

// All values go into one Push action, each as a type byte and its data: 0 and a terminated string,
// 7 and a 32-bit integer, or 2 alone for null. So {"p", 1} becomes 96 08 00, then 00 'p' 00, then
// 07 01 00 00 00.
TSwfActions& TSwfActions::Push(std::initializer_list<TValue> values) {
  TBytes data;
  for (const TValue& value : values) {
    switch (value.Kind) {
      case TValue::TKind::String:
        data.push_back(0);
        PutText(data, value.Text);
        break;
      case TValue::TKind::Integer:
        data.push_back(7);
        PutU32(data, static_cast<std::uint32_t>(value.Number));
        break;
      case TValue::TKind::Null:
        data.push_back(2);
        break;
    }
  }
  return WithData(kActionPush, data);
}

// Single-byte stack actions. Each returns *this, so calls chain as in Push({...}).GetVariable().
TSwfActions& TSwfActions::GetVariable() { return Simple(0x1C); }
TSwfActions& TSwfActions::SetVariable() { return Simple(0x1D); }
TSwfActions& TSwfActions::GetMember() { return Simple(0x4E); }
TSwfActions& TSwfActions::SetMember() { return Simple(0x4F); }
TSwfActions& TSwfActions::CallMethod() { return Simple(0x52); }
TSwfActions& TSwfActions::CallFunction() { return Simple(0x3D); }
TSwfActions& TSwfActions::Pop() { return Simple(0x17); }
TSwfActions& TSwfActions::Return() { return Simple(0x3E); }
TSwfActions& TSwfActions::Add() { return Simple(0x47); }
TSwfActions& TSwfActions::Equals() { return Simple(0x49); }
TSwfActions& TSwfActions::Less() { return Simple(0x48); }
TSwfActions& TSwfActions::Not() { return Simple(0x12); }
TSwfActions& TSwfActions::Stop() { return Simple(0x07); }
TSwfActions& TSwfActions::Play() { return Simple(0x06); }

TSwfActions& TSwfActions::GotoFrame(int frame) {
  TBytes data;
  PutU16(data, static_cast<unsigned>(frame));
  return WithData(0x81, data);
}

// Both strings are null-terminated inside the action's data. FsCommand reuses this with
// "FSCommand:" put before the command.
TSwfActions& TSwfActions::GetUrl(const std::string& url, const std::string& target) {
  TBytes data;
  PutText(data, url);
  PutText(data, target);
  return WithData(0x83, data);
}

// Takes its operands from the stack; the one data byte is its flags byte, left at 0.
TSwfActions& TSwfActions::GetUrl2() { return WithData(0x9A, {0}); }

TSwfActions& TSwfActions::FsCommand(const std::string& command, const std::string& arguments) {
  return GetUrl("FSCommand:" + command, arguments);
}

// The body is assembled first, resolving its own labels, and its branches are relative offsets, so
// they stay valid wherever the function lands in Code.
TSwfActions& TSwfActions::DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                                         const TSwfActions& body) {
  const TBytes code = body.Bytes();
  if (code.size() > 0xFFFF) throw std::length_error("AVM1 function longer than 64 KB");
  TBytes data;
  PutText(data, name);
  PutU16(data, static_cast<unsigned>(parameters.size()));
  for (const std::string& parameter : parameters) PutText(data, parameter);
  PutU16(data, static_cast<unsigned>(code.size()));
  // WithData's length covers only the name, the parameters and the size field; the body follows
  // the action in Code and is counted by that size field.
  WithData(0x9B, data);
  Code.insert(Code.end(), code.begin(), code.end());
  return *this;
}

// -1 means not yet marked; Bytes throws for a branch to a label still at -1.
TSwfActions::TLabel TSwfActions::NewLabel() {
  Labels.push_back(-1);
  return {static_cast<int>(Labels.size() - 1)};
}

// A label marks the current end of Code, so the next action appended is the branch target. Marking
// again moves the label, and an unknown Id throws from at().
TSwfActions& TSwfActions::Mark(TLabel label) {
  Labels.at(static_cast<std::size_t>(label.Id)) = static_cast<std::ptrdiff_t>(Code.size());
  return *this;
}

// Writes the branch with a zero offset and records where its two offset bytes lie, to be filled in
// Bytes. This is what lets a branch jump forward to a label marked later.
TSwfActions& TSwfActions::Branch(std::uint8_t code, TLabel label) {
  WithData(code, {0, 0});
  Branches.push_back({Code.size() - 2, label.Id});
  return *this;
}

TSwfActions& TSwfActions::If(TLabel label) { return Branch(kActionIf, label); }
TSwfActions& TSwfActions::Jump(TLabel label) { return Branch(kActionJump, label); }

// Patches a copy, so Code itself keeps zero offsets and more actions can still be added after a
// call.
TBytes TSwfActions::Bytes() const {
  TBytes code = Code;
  for (const TBranch& branch : Branches) {
    const std::ptrdiff_t target = Labels.at(static_cast<std::size_t>(branch.Label));
    if (target < 0) throw std::logic_error("AVM1 branch to a label never marked");
    // The offset counts from the end of the branch action.
    const std::ptrdiff_t offset = target - static_cast<std::ptrdiff_t>(branch.At + 2);
    // The offset is a signed 16-bit field.
    if (offset < -32768 || offset > 32767) throw std::length_error("AVM1 branch too far");
    code[branch.At] = static_cast<std::uint8_t>(offset & 0xFF);
    code[branch.At + 1] = static_cast<std::uint8_t>((offset >> 8) & 0xFF);
  }
  return code;
}

// --- Tags --------------------------------------------------------------------

TSwfWriter::TSwfWriter(int version, int widthPixels, int heightPixels, double frameRate)
    : Version(version), WidthTwips(widthPixels * 20), HeightTwips(heightPixels * 20), FrameRate(frameRate) {}

// The tag header packs the code into the upper 10 bits and the length into the lower 6. A 20-byte
// DoAction gives 12 << 6 | 20 = 788, written as 0x14 0x03.
TBytes SwfTag(int code, const TBytes& data) {
  TBytes tag;
  // The short form holds lengths up to 62; 63 says a 32-bit length follows.
  if (data.size() < 63) {
    PutU16(tag, static_cast<unsigned>(code << 6 | static_cast<int>(data.size())));
  } else {
    PutU16(tag, static_cast<unsigned>(code << 6 | 63));
    PutU32(tag, static_cast<std::uint32_t>(data.size()));
  }
  tag.insert(tag.end(), data.begin(), data.end());
  return tag;
}

void TSwfWriter::Tag(int code, const TBytes& data) {
  const TBytes tag = SwfTag(code, data);
  Tags.insert(Tags.end(), tag.begin(), tag.end());
}

// Flag 0x08 marks ActionScript 3; the other three bytes stay zero.
void TSwfWriter::FileAttributes(bool actionScript3) { Tag(69, {static_cast<std::uint8_t>(actionScript3 ? 0x08 : 0), 0, 0, 0}); }

// RGB only: the alpha of colour is not written.
void TSwfWriter::BackgroundColor(TRgba colour) { Tag(9, {colour.R, colour.G, colour.B}); }

// The bounds are the smallest rectangle holding every point of every outline, including outlines
// too short to be drawn. With no points at all they stay 0, 0, 0, 0.
void TSwfWriter::DefineShape(int id, TRgba fill, const std::vector<TSwfOutline>& outlines) {
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool first = true;
  for (const TSwfOutline& outline : outlines)
    for (const TTwipPoint& point : outline) {
      xMin = first ? point.X : std::min(xMin, point.X);
      xMax = first ? point.X : std::max(xMax, point.X);
      yMin = first ? point.Y : std::min(yMin, point.Y);
      yMax = first ? point.Y : std::max(yMax, point.Y);
      first = false;
    }

  TBytes data;
  PutU16(data, static_cast<unsigned>(id));
  PutRect(data, xMin, xMax, yMin, yMax);
  data.insert(data.end(), {1, 0x00, fill.R, fill.G, fill.B, fill.A});  // one solid fill
  data.push_back(0);                                                  // no line styles

  TBitWriter records;
  records.Unsigned(1, 4);  // bits of a fill style index
  records.Unsigned(0, 4);  // bits of a line style index
  for (const TSwfOutline& outline : outlines) {
    // Fewer than three points enclose no area, so such an outline adds no records.
    if (outline.size() < 3) continue;
    // Style change: move to the first point; the fill on the edges' left.
    const TTwipPoint start = outline.front();
    const int moveBits = SignedBits({start.X, start.Y});
    // Style change bits in order: not an edge, no new styles, no line style, no fill style 1, fill
    // style 0 set, move-to set.
    records.Unsigned(0b000011, 6);
    records.Unsigned(static_cast<std::uint32_t>(moveBits), 5);
    records.Signed(start.X, moveBits);
    records.Signed(start.Y, moveBits);
    // Fill style 0 takes index 1, the single fill, in the one bit the fill index width above
    // allows.
    records.Unsigned(1, 1);
    TTwipPoint pen = start;
    // Running up to i == size wraps i % size back to point 0, so the last edge closes the outline.
    // A repeated point gives zero deltas and is skipped.
    for (std::size_t i = 1; i <= outline.size(); ++i) {
      const TTwipPoint next = outline[i % outline.size()];
      const int dx = next.X - pen.X, dy = next.Y - pen.Y;
      if (dx == 0 && dy == 0) continue;
      // A straight edge stores its field width minus 2 in 4 bits, so widths run from 2 to 17. A
      // delta outside -65536 to 65535 twips therefore throws.
      const int bits = std::max(2, SignedBits({dx, dy}));
      if (bits > 17) throw std::length_error("shape edge too long");
      records.Unsigned(0b11, 2);  // an edge, straight
      records.Unsigned(static_cast<std::uint32_t>(bits - 2), 4);
      records.Unsigned(1, 1);  // general line: both deltas
      records.Signed(dx, bits);
      records.Signed(dy, bits);
      pen = next;
    }
  }
  // Six zero bits: a non-edge record with all five state flags clear ends the shape.
  records.Unsigned(0, 6);  // end of shape
  const TBytes shape = records.Take();
  data.insert(data.end(), shape.begin(), shape.end());
  Tag(32, data);  // DefineShape3: colours with alpha
}

void TSwfWriter::PlaceObject(int id, int depth, const TSwfMatrix& matrix, bool replace) {
  // PlaceObject2 flags: 0x02 has a character, 0x04 has a matrix, and 0x01 replaces what is already
  // at that depth.
  TBytes data{static_cast<std::uint8_t>(0x02 | 0x04 | (replace ? 0x01 : 0))};
  PutU16(data, static_cast<unsigned>(depth));
  PutU16(data, static_cast<unsigned>(id));
  PutMatrix(data, matrix);
  Tag(26, data);
}

void TSwfWriter::MoveObject(int depth, const TSwfMatrix& matrix) {
  // The same tag without the character flag: only the matrix of the object at depth changes.
  TBytes data{0x04 | 0x01};
  PutU16(data, static_cast<unsigned>(depth));
  PutMatrix(data, matrix);
  Tag(26, data);
}

void TSwfWriter::RemoveObject(int depth) {
  TBytes data;
  PutU16(data, static_cast<unsigned>(depth));
  Tag(28, data);
}

void TSwfWriter::DoAction(const TSwfActions& actions) {
  TBytes data = actions.Bytes();
  // The zero byte ends the action list.
  data.push_back(0);
  Tag(12, data);
}

void TSwfWriter::DefineButton(int id, const std::vector<TSwfButtonPart>& parts, const TSwfActions& onClick) {
  TBytes data;
  PutU16(data, static_cast<unsigned>(id));
  data.push_back(0);  // not a menu button
  // ActionOffset counts from its own position to the first condition, so it is patched once the
  // character records are written. With one part and an identity matrix, each part takes 7 bytes
  // and the offset is 2 + 7 + 1 = 10.
  const std::size_t actionOffsetAt = data.size();
  PutU16(data, 0);
  for (const TSwfButtonPart& part : parts) {
    data.push_back(static_cast<std::uint8_t>((part.HitTest ? 8 : 0) | (part.Down ? 4 : 0) | (part.Over ? 2 : 0) |
                                             (part.Up ? 1 : 0)));
    PutU16(data, static_cast<unsigned>(part.Character));
    PutU16(data, static_cast<unsigned>(part.Depth));
    PutMatrix(data, part.Matrix);
    data.push_back(0);  // colour transform: none
  }
  data.push_back(0);  // end of the characters
  const std::size_t offset = data.size() - actionOffsetAt;
  data[actionOffsetAt] = static_cast<std::uint8_t>(offset & 0xFF);
  data[actionOffsetAt + 1] = static_cast<std::uint8_t>(offset >> 8);
  // A condition size of zero means no further condition record follows.
  PutU16(data, 0);       // the only condition
  data.push_back(0x08);  // released over the button
  data.push_back(0);
  const TBytes code = onClick.Bytes();
  data.insert(data.end(), code.begin(), code.end());
  // Ends the click's action list.
  data.push_back(0);
  Tag(34, data);  // DefineButton2
}

void TSwfWriter::ShowFrame() {
  Tag(1, {});
  // FrameCount feeds the header's frame count in Finish.
  ++FrameCount;
}

TBytes TSwfWriter::Finish(TSwfPacking packing) const {
  // Length bytes 4 to 7 start at zero and are filled once the file is complete.
  TBytes file{'F', 'W', 'S', static_cast<std::uint8_t>(Version), 0, 0, 0, 0};
  PutRect(file, 0, WidthTwips, 0, HeightTwips);
  // Frame rate in 8.8 fixed point: 12 fps is 3072, written as 00 0C.
  PutU16(file, static_cast<unsigned>(std::lround(FrameRate * 256)));
  PutU16(file, static_cast<unsigned>(FrameCount));
  file.insert(file.end(), Tags.begin(), Tags.end());
  file.insert(file.end(), {0, 0});  // End
  // A 1×1 movie with no tags comes to 8 + 4 + 2 + 2 + 2 = 18 bytes. The length is that of the
  // uncompressed file and stays so in the packed header.
  const std::uint32_t length = static_cast<std::uint32_t>(file.size());
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
  return PackSwf(file, packing);
}

TBytes PackSwf(const TBytes& fws, TSwfPacking packing) {
  // Anything but an FWS file of at least 8 bytes gives an empty result, as does a failed
  // compression.
  if (fws.size() < 8 || fws[0] != 'F' || fws[1] != 'W' || fws[2] != 'S') return {};
  if (packing == TSwfPacking::None) return fws;
  const TBytes body(fws.begin() + 8, fws.end());
  // The header is copied as is, and only its first letter changes below.
  TBytes file(fws.begin(), fws.begin() + 8);
  if (packing == TSwfPacking::Zlib) {
    const TBytes packed = Deflated(body);
    if (packed.empty()) return {};
    file[0] = 'C';
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
  }
  const TBytes packed = LzmaPacked(body);
  if (packed.size() < 5) return {};
  file[0] = 'Z';
  // After the 8-byte header a ZWS file holds the packed length (without the 5 property bytes),
  // then the properties, then the stream, so the stream starts at byte 17.
  PutU32(file, static_cast<std::uint32_t>(packed.size() - 5));
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

}  // namespace kv
