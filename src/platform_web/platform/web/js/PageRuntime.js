// Helpers shared by the web backend's JavaScript libraries, placed before the program's code.

// A copy of the text in the program's memory (UTF-8, zero-terminated) that the C++ side frees.
function talvaneNewString(text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    if (at) stringToUTF8(text, at, size);
    return at;
}
