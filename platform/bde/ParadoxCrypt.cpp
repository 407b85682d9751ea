/*
 * Hands each call to pxlib with the same pointer as source and destination, so the caller's buffer
 * is overwritten in place.
 */
#include "platform/bde/ParadoxCrypt.h"

extern "C" {
// C linkage carries no parameter types: the linker would not notice if these declarations differed
// from the library's.
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize, unsigned long blockno);
void px_decrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
void px_encrypt_mb_block(unsigned char* src, unsigned char* dest, unsigned long encryption,
                         unsigned long blocksize);
}

void DecryptDbBlock(unsigned char* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber)
{
    // pxlib takes the key before the size, the reverse of our order.
    px_decrypt_db_block(block, block, key, size, blockNumber);
}

void DecryptMbChunks(unsigned char* data, std::size_t size, std::uint32_t key)
{
    px_decrypt_mb_block(data, data, key, size);
}

void EncryptMbChunks(unsigned char* data, std::size_t size, std::uint32_t key)
{
    px_encrypt_mb_block(data, data, key, size);
}
