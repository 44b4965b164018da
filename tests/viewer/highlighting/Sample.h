#ifndef LIST_H
#define LIST_H
#include <stddef.h>

typedef struct node {
    int value; unsigned long size;
    struct node *next;
} node_t;

/* CGRect is only a word here */
double area(CGRect r); // "not a string
#endif
