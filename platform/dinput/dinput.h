// DirectInput 7, the joystick part: the input object, its device walk and the polled joystick device.
#pragma once

#include "platform/win32/win32_types.h"

// The one interface version the layer speaks.
constexpr DWORD DIRECTINPUT_VERSION = 0x0700;

// Results of the DirectInput calls.
constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = S_FALSE;
constexpr HRESULT DIERR_INPUTLOST = MakeHresult(0x8007001E);
constexpr HRESULT DIERR_NOTACQUIRED = MakeHresult(0x8007000C);
constexpr HRESULT DIERR_INVALIDPARAM = MakeHresult(0x80070057);
// A cooperative level, data format or property set while the device is acquired.
constexpr HRESULT DIERR_ACQUIRED = MakeHresult(0x800700AA);
// A property for an axis the device does not have.
constexpr HRESULT DIERR_OBJECTNOTFOUND = MakeHresult(0x80070002);
// An instance GUID that names no attached device.
constexpr HRESULT DIERR_DEVICENOTREG = MakeHresult(0x80040154);
// An interface the layer does not offer.
constexpr HRESULT DIERR_NOINTERFACE = MakeHresult(0x80004002);

// EnumDevices: the joystick device type, which devices to walk, and the callback's answers to go on or stop.
constexpr DWORD DIDEVTYPE_JOYSTICK = 4;
constexpr DWORD DIEDFL_ALLDEVICES = 0;
constexpr DWORD DIEDFL_ATTACHEDONLY = 1;
constexpr BOOL DIENUM_STOP = 0;
constexpr BOOL DIENUM_CONTINUE = 1;

// Cooperative levels: one of exclusive and non-exclusive, together with background (the device is read whether
// or not the window has focus; there is no foreground-only level).
constexpr DWORD DISCL_EXCLUSIVE = 1;
constexpr DWORD DISCL_NONEXCLUSIVE = 2;
constexpr DWORD DISCL_BACKGROUND = 4;

// How a property header names its object: the whole device (dwObj 0), or the field offset in DIJOYSTATE.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;

// The axes' offsets in DIJOYSTATE, which name an axis to SetProperty with DIPH_BYOFFSET.
constexpr DWORD DIJOFS_X = 0;
constexpr DWORD DIJOFS_Y = 4;
constexpr DWORD DIJOFS_Z = 8;
constexpr DWORD DIJOFS_RX = 12;
constexpr DWORD DIJOFS_RY = 16;
constexpr DWORD DIJOFS_RZ = 20;

// The device state of the standard joystick format.
struct DIJOYSTATE {
  LONG lX;
  LONG lY;
  LONG lZ;
  LONG lRx;
  LONG lRy;
  LONG lRz;
  LONG rglSlider[2];
  DWORD rgdwPOV[4];
  BYTE rgbButtons[32];
};
static_assert(sizeof(DIJOYSTATE) == 80);

// DIDATAFORMAT::dwFlags: the axes report absolute positions.
constexpr DWORD DIDF_ABSAXIS = 1;

// A device data format. The layer knows one, the standard joystick's (c_dfDIJoystick): its state is DIJOYSTATE.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwDataSize;
};

// What every property record starts with: its size, the header's size and the object it is for.
struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};

// A property of one value: a dead zone or a saturation, in hundredths of a percent of the travel.
struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};

// An axis range: the values the two ends of the axis read as.
struct DIPROPRANGE {
  DIPROPHEADER diph;
  LONG lMin;
  LONG lMax;
};
static_assert(sizeof(DIPROPHEADER) == 16 && sizeof(DIPROPDWORD) == 20 && sizeof(DIPROPRANGE) == 24);

// One device as the walk over the devices reports it; guidInstance names it to CreateDeviceEx.
struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;
  // The same for every device of one make and model.
  GUID guidProduct;
  DWORD dwDevType;
  char tszInstanceName[260];
  char tszProductName[260];
};

// EnumDevices's callback: DIENUM_CONTINUE for the next device, DIENUM_STOP to end the walk.
using LPDIENUMDEVICESCALLBACKA = BOOL (*)(const DIDEVICEINSTANCEA* instance, LPVOID context);

struct IUnknown;

// A joystick, used in polling mode: Poll brings its state up to date from the machine, GetDeviceState copies
// the state of the last poll (or of the acquisition). Properties and the data format can change only while it
// is not acquired. When the joystick is pulled out, reads give DIERR_INPUTLOST and the device is unacquired;
// Acquire works again once a joystick of the same make and model is plugged back in.
struct IDirectInputDevice7A {
  // Reference counting.
  virtual ULONG AddRef() = 0;
  // The last release unacquires the device and frees it.
  virtual ULONG Release() = 0;
  // A live window, and DISCL_EXCLUSIVE or DISCL_NONEXCLUSIVE together with DISCL_BACKGROUND.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // c_dfDIJoystick only.
  virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
  // DIPROP_RANGE with a DIPROPRANGE; DIPROP_DEADZONE or DIPROP_SATURATION with a DIPROPDWORD.
  virtual HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) = 0;
  // After the data format; DI_NOEFFECT when already acquired, DIERR_INPUTLOST while the joystick is away.
  virtual HRESULT Acquire() = 0;
  // DI_NOEFFECT when neither acquired nor lost.
  virtual HRESULT Unacquire() = 0;
  // Reads the joystick into the state; DIERR_NOTACQUIRED, or DIERR_INPUTLOST when it was pulled out.
  virtual HRESULT Poll() = 0;
  // Copies the last state, a DIJOYSTATE of exactly its size, while acquired.
  virtual HRESULT GetDeviceState(DWORD size, LPVOID state) = 0;

 protected:
  ~IDirectInputDevice7A() = default;
};

// The input object: walks the attached joysticks and creates devices for them.
struct IDirectInput7A {
  // Reference counting.
  virtual ULONG AddRef() = 0;
  // Devices created from the object stay usable after its last release.
  virtual ULONG Release() = 0;
  // Calls back for each attached joystick in the machine's order until the callback returns DIENUM_STOP.
  // A type of 0 means every device; every type other than 0 and DIDEVTYPE_JOYSTICK finds nothing.
  virtual HRESULT EnumDevices(DWORD devType, LPDIENUMDEVICESCALLBACKA callback, LPVOID context, DWORD flags) = 0;
  // A device, as IID_IDirectInputDevice7A, for an instance GUID the walk reported.
  virtual HRESULT CreateDeviceEx(REFGUID instance, REFIID iid, LPVOID* device, IUnknown* outer) = 0;

 protected:
  ~IDirectInput7A() = default;
};

// The interfaces, the properties SetProperty takes, and the standard joystick data format.
extern const GUID IID_IDirectInput7A;
extern const GUID IID_IDirectInputDevice7A;
extern const GUID DIPROP_RANGE;
extern const GUID DIPROP_DEADZONE;
extern const GUID DIPROP_SATURATION;
extern const DIDATAFORMAT c_dfDIJoystick;

// Creates the input object; version must be DIRECTINPUT_VERSION and iid IID_IDirectInput7A.
HRESULT DirectInputCreateEx(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object, IUnknown* outer);
