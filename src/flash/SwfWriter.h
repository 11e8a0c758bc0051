// Writing small Flash movies: the frame agent the player serves beside a
// course's movies, the test movies and the demo course's animation. Only what
// those need: solid-filled polygon shapes, placing and removing them, buttons,
// and ActionScript 1/2 bytecode (AVM1) built action by action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flash/SwfMovie.h"

namespace kv {

// AVM1 bytecode for a DoAction tag, a button's click or a function's body.
class TSwfActions {
 public:
  // A value the Push action puts on the stack.
  struct TValue {
    enum class TKind { String, Integer, Null } Kind;
    std::string Text;
    std::int32_t Number = 0;
    TValue(const char* text) : Kind(TKind::String), Text(text) {}
    TValue(std::string text) : Kind(TKind::String), Text(std::move(text)) {}
    TValue(std::int32_t number) : Kind(TKind::Integer), Number(number) {}
    TValue(std::nullptr_t) : Kind(TKind::Null) {}
  };
  // A place in the code that If and Jump go to; set with Mark.
  struct TLabel {
    int Id;
  };

  TSwfActions& Push(std::initializer_list<TValue> values);
  TSwfActions& GetVariable();
  TSwfActions& SetVariable();
  TSwfActions& GetMember();
  TSwfActions& SetMember();
  // Pops the method's name, the object, the argument count and the arguments.
  TSwfActions& CallMethod();
  // Pops the function's name, the argument count and the arguments.
  TSwfActions& CallFunction();
  TSwfActions& Pop();
  TSwfActions& Return();
  TSwfActions& Add();        // Add2: numbers add, strings join
  TSwfActions& Equals();     // Equals2
  TSwfActions& Less();       // Less2: pops a, then b; pushes b < a
  TSwfActions& Not();
  TSwfActions& Stop();
  TSwfActions& Play();
  // Frames counted from 0, as the GotoFrame action counts them.
  TSwfActions& GotoFrame(int frame);
  TSwfActions& GetUrl(const std::string& url, const std::string& target);
  // GetURL2 with the URL and the target taken from the stack.
  TSwfActions& GetUrl2();
  // The movie's FSCommand(command, arguments) to its host.
  TSwfActions& FsCommand(const std::string& command, const std::string& arguments);
  // Pushes a function; with a name it is also stored as a variable of that name.
  TSwfActions& DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                              const TSwfActions& body);

  TLabel NewLabel();
  TSwfActions& Mark(TLabel label);
  // Pops a value and goes to the label when it is true.
  TSwfActions& If(TLabel label);
  TSwfActions& Jump(TLabel label);

  // The code with the branches resolved, without the closing End action.
  TBytes Bytes() const;

 private:
  struct TBranch {
    std::size_t At;  // where the branch's offset is written
    int Label;
  };
  TSwfActions& Simple(std::uint8_t code);
  TSwfActions& WithData(std::uint8_t code, const TBytes& data);
  TSwfActions& Branch(std::uint8_t code, TLabel label);

  TBytes Code;
  std::vector<TBranch> Branches;
  std::vector<std::ptrdiff_t> Labels;  // offset in Code, -1 until marked
};

struct TRgba {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
};

// A point in twips (a twentieth of a pixel).
struct TTwipPoint {
  int X = 0, Y = 0;
};

// A closed outline: the last point joins the first.
using TSwfOutline = std::vector<TTwipPoint>;

// Where and how a character is drawn: scale and rotation in the matrix's own
// terms (scale 1, rotate 0 for none), translation in twips.
struct TSwfMatrix {
  double ScaleX = 1, ScaleY = 1, Rotate0 = 0, Rotate1 = 0;
  int TranslateX = 0, TranslateY = 0;
  static TSwfMatrix At(int x, int y) { return {1, 1, 0, 0, x, y}; }
};

// One character of a button and the states it is drawn in.
struct TSwfButtonPart {
  int Character = 0;
  int Depth = 1;
  bool Up = true, Over = true, Down = true, HitTest = false;
  TSwfMatrix Matrix;
};

enum class TSwfPacking { None, Zlib, Lzma };

// A movie written tag by tag; frames are counted as they are shown.
class TSwfWriter {
 public:
  TSwfWriter(int version, int widthPixels, int heightPixels, double frameRate);

  // The first tag of a movie that declares its script version (SWF 8 and later).
  void FileAttributes(bool actionScript3);
  void BackgroundColor(TRgba colour);
  // A shape of one colour. Where its outlines overlap the fill is even-odd,
  // so an inner outline cuts a hole. A picture of several colours is several
  // shapes placed one above the other: Flash takes a shape's edges as a map
  // in which no two colours overlap, and both draws and hit-tests it so.
  void DefineShape(int id, TRgba fill, const std::vector<TSwfOutline>& outlines);
  // Puts a character at a depth; with replace, the one there now gives way.
  void PlaceObject(int id, int depth, const TSwfMatrix& matrix = {}, bool replace = false);
  // Moves what is at a depth.
  void MoveObject(int depth, const TSwfMatrix& matrix);
  void RemoveObject(int depth);
  void DoAction(const TSwfActions& actions);
  // A push button whose release over it runs onClick.
  void DefineButton(int id, const std::vector<TSwfButtonPart>& parts, const TSwfActions& onClick);
  void ShowFrame();
  void Tag(int code, const TBytes& data);

  int Frames() const { return FrameCount; }
  // The whole file, closed with the End tag.
  TBytes Finish(TSwfPacking packing = TSwfPacking::None) const;

 private:
  int Version;
  int WidthTwips, HeightTwips;
  double FrameRate;
  int FrameCount = 0;
  TBytes Tags;
};

// A tag as it stands in a file: its code and length, then the data.
TBytes SwfTag(int code, const TBytes& data);

// The same movie with its body compressed ("CWS" or "ZWS"); an uncompressed
// FWS file in, an empty result when it is not one.
TBytes PackSwf(const TBytes& fws, TSwfPacking packing);

}  // namespace kv
