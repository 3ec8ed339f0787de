#pragma once
// The two backends behind one interface: "sdl", a real window, and "headless", SDL's software
// renderer drawing into a surface, with no window at all.
//
// The window draws through the GPU renderer when the machine has a real GPU. When the only
// renderer on offer is a software one (SDL's own, or OpenGL on llvmpipe, softpipe or swrast), it
// draws onto the window's own surface with the headless backend's direct blits and presents that
// surface, which costs a fraction of the software OpenGL path. BRINDOSA_RENDERER=gpu or
// BRINDOSA_RENDERER=surface forces either.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"

namespace platform {

// Raw input from the backend, in output pixels.
struct InputEvent {
  enum Kind { Touch, Key, Text, Window } kind = Touch;
  std::string phase;  // touch: began/moved/ended/cancelled; key: down/up; window: see below
  double x = 0;
  double y = 0;
  int id = 0;
  std::string key;   // key name ("back" for Escape and Android's back)
  std::string text;  // typed UTF-8
  // Window phases: "suspend" (minimised or unfocused), "resume", "exit" (closed), "resized",
  // "exposed" (what was shown must be drawn again).
};

class Backend {
 public:
  virtual ~Backend() = default;
  // "sdl" or "headless"; nullptr (with a message on stderr) when it cannot start.
  static std::unique_ptr<Backend> create(const std::string& name, int pixelWidth, int pixelHeight,
                                         const std::string& title);

  virtual std::string name() const = 0;
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  virtual Canvas& canvas() = 0;
  // Starts drawing a frame (clears the output).
  virtual void beginFrame() = 0;
  // Shows the frame (a window flips; headless keeps it in its surface).
  virtual void present() = 0;
  // Whether a frame may be drawn over the one shown, in parts (see presentParts).
  virtual bool paintsInParts() const { return false; }
  // Shows a frame drawn only within `parts` (output pixels) over the one shown before.
  virtual void presentParts(const std::vector<Bounds>& parts) {
    (void)parts;
    present();
  }
  virtual void poll(std::vector<InputEvent>& out) = 0;
  // Saves what was drawn last as a PNG file.
  virtual bool savePng(const std::string& path) = 0;
  // Typed text on or off (a text field has focus).
  virtual void setTextInput(bool on) { (void)on; }
  // "surface" (direct blits onto a surface), or the name of SDL's renderer ("opengl", ...).
  virtual std::string rendererName() const = 0;
  // Whether presenting waits for the display's refresh.
  virtual bool hasVsync() const { return false; }
  // Sleeps until input arrives (or anything posted to the main queue) or `ms` pass.
  virtual void waitForEvent(uint32_t ms);
};

}  // namespace platform
