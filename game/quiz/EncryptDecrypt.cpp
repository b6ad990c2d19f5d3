/*
 * Passes both directions to ByteShift with the same bound, keeping them matched.
 */
#include "quiz/EncryptDecrypt.h"

#include "content/ByteShift.h"

std::string EncryptDecrypt::encrypt(char* buffer) {
    return ByteShift::encrypt(buffer, BOUND);
}

std::string EncryptDecrypt::decrypt(char* buffer) {
    return ByteShift::decrypt(buffer, BOUND);
}
