#pragma once

// The block ciphers of encrypted Paradox tables, taken from the packaged
// pxlib, which exports them without declaring them in its header. Data files
// are enciphered block by block (the block number is part of the key), blob
// files in 256-byte chunks with one key for the whole file.

#include <cstddef>
#include <cstdint>

// Chunk size of both ciphers; the sizes passed are multiples of it.
inline constexpr std::size_t ParadoxCryptChunk = 256;

void DecryptDbBlock(unsigned char* block, std::size_t size, std::uint32_t key, std::uint32_t blockNumber);
void DecryptMbChunks(unsigned char* data, std::size_t size, std::uint32_t key);
void EncryptMbChunks(unsigned char* data, std::size_t size, std::uint32_t key);
