// wsprintfA: the Win32 formatter's integer, character and string fields, bounded at 1024 characters.
#include <cstdarg>
#include <cstring>

#include "platform/kernel/text.h"

namespace {

constexpr int kMaxOutput = 1024;

// The output buffer; characters past the limit are dropped, so no field can overrun it.
class BoundedOutput {
 public:
  explicit BoundedOutput(char* out) : out_(out) {}
  bool Full() const { return count_ >= kMaxOutput; }
  void Put(char c) {
    if (!Full()) out_[count_++] = c;
  }
  void Repeat(char c, int times) {
    for (; times > 0 && !Full(); --times) Put(c);
  }
  void Append(const char* text, int length) {
    for (int i = 0; i < length && !Full(); ++i) Put(text[i]);
  }
  int Finish() {
    out_[count_] = '\0';
    return count_;
  }

 private:
  char* out_;
  int count_ = 0;
};

struct FieldSpec {
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1;  // none given
};

// Widths and precisions are held here, far past anything the bounded output can show, so they cannot overflow.
constexpr int kMaxCount = 1 << 20;

// A decimal count in the format.
int ReadCount(const char*& p) {
  int value = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value < kMaxCount) value = value * 10 + (*p - '0');
  return value < kMaxCount ? value : kMaxCount;
}

// Reads "[-0]...[width][.precision]" and leaves p on the type character.
FieldSpec ParseSpec(const char*& p) {
  FieldSpec field;
  for (;; ++p) {
    if (*p == '-') {
      field.leftAlign = true;
    } else if (*p == '0') {
      field.zeroPad = true;
    } else {
      break;
    }
  }
  field.width = ReadCount(p);
  if (*p == '.') {
    ++p;
    field.precision = ReadCount(p);
  }
  return field;
}

void PutText(BoundedOutput& out, const FieldSpec& field, const char* text, int length) {
  const int pad = field.width - length;
  if (!field.leftAlign) out.Repeat(' ', pad);
  out.Append(text, length);
  if (field.leftAlign) out.Repeat(' ', pad);
}

void PutString(BoundedOutput& out, const FieldSpec& field, const char* text) {
  if (text == nullptr) text = "(null)";
  // With a precision the text need not be terminated within it, so look no further.
  const std::size_t limit = field.precision >= 0 ? static_cast<std::size_t>(field.precision) : kMaxCount;
  PutText(out, field, text, static_cast<int>(strnlen(text, limit)));
}

// A precision is the least number of digits; none, or 0, means 1.
void PutNumber(BoundedOutput& out, const FieldSpec& field, bool negative, unsigned magnitude, unsigned base,
               const char* digitSet) {
  char digits[16];
  int count = 0;
  do {
    digits[count++] = digitSet[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);
  const int leadingZeros = (field.precision > count ? field.precision : count) - count;
  const int pad = field.width - (negative ? 1 : 0) - leadingZeros - count;
  const bool zeroFill = field.zeroPad && !field.leftAlign;
  if (!field.leftAlign && !zeroFill) out.Repeat(' ', pad);
  if (negative) out.Put('-');
  out.Repeat('0', leadingZeros + (zeroFill ? pad : 0));
  while (count > 0) out.Put(digits[--count]);
  if (field.leftAlign) out.Repeat(' ', pad);
}

void PutField(BoundedOutput& out, const FieldSpec& field, char type, std::va_list& args) {
  switch (type) {
    case 'd':
    case 'i': {
      const int value = va_arg(args, int);
      const unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
      PutNumber(out, field, value < 0, magnitude, 10, "0123456789");
      break;
    }
    case 'u':
      PutNumber(out, field, false, va_arg(args, unsigned), 10, "0123456789");
      break;
    case 'x':
      PutNumber(out, field, false, va_arg(args, unsigned), 16, "0123456789abcdef");
      break;
    case 'X':
      PutNumber(out, field, false, va_arg(args, unsigned), 16, "0123456789ABCDEF");
      break;
    case 'c': {
      const char c = static_cast<char>(va_arg(args, int));
      PutText(out, field, &c, 1);
      break;
    }
    case 's':
      PutString(out, field, va_arg(args, const char*));
      break;
    default:
      // A character with no meaning as a field is copied as it is; this is how "%%" gives "%".
      out.Put(type);
      break;
  }
}

}  // namespace

int wsprintfA(LPSTR out, LPCSTR format, ...) {
  if (out == nullptr) return 0;
  BoundedOutput output(out);
  if (format == nullptr) return output.Finish();
  std::va_list args;
  va_start(args, format);
  const char* p = format;
  while (*p != '\0' && !output.Full()) {
    if (*p != '%') {
      output.Put(*p++);
      continue;
    }
    ++p;
    const FieldSpec field = ParseSpec(p);
    if (*p == '\0') break;
    PutField(output, field, *p++, args);
  }
  va_end(args);
  return output.Finish();
}
